/*
 * Turns JSON text into a SimScript and writes it to the world's SDK services. Parse hands each
 * top-level section to a reader, which starts from a default-built struct and overwrites only the
 * keys present. Readers pass a dotted path down, so an error names its place, as in
 * `max.units.abc[1].revenue: must be a number`. A failure throws up to Parse, which gives back
 * nullopt and the text, so a bad script never becomes a half-filled one. Apply is a separate step
 * that touches the services only with a finished script.
 */
#include "platform/ads_sdk/sim_script.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/consent/consent_sdk.h"
#include "platform/persistence/files.h"

namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; Parse turns it into its error text.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Declared noreturn so that Choice can end with this call and needs no return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ScriptError(where + ": " + what);
}

// The object's keys, each known; the one a handler does not take is an error.
template <class F>
void ForEachKey(const Json& j, const std::string& where, F&& take) {
  // `take` answers false for a key it does not know, which is how a misspelt name is caught rather
  // than ignored. The first bad key ends the parse, since Fail throws.
  if (!j.is_object()) Fail(where, "must be an object");
  for (const auto& [key, value] : j.items()) {
    if (!take(key, value)) Fail(where, "unknown key \"" + key + "\"");
  }
}

double Seconds(const Json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "must be a number of seconds");
  const double v = j.get<double>();
  // The limits themselves pass: 0 and 1000000 are accepted, -0.5 is not.
  if (!std::isfinite(v) || v < 0 || v > 1e6) Fail(where, "must be between 0 and 1000000");
  return v;
}

double Number(const Json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "must be a number");
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e9) Fail(where, "must be a finite number");
  return v;
}

int Integer(const Json& j, const std::string& where) {
  // A number written with a decimal point is a float to the library, so 3.0 is refused too.
  if (!j.is_number_integer()) Fail(where, "must be a whole number");
  // Checked as unsigned first: 18446744073709551615 read as a signed 64-bit value would turn into
  // -1 and pass the range test below.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::numeric_limits<int>::max())
    Fail(where, "is out of range");
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    Fail(where, "is out of range");
  return static_cast<int>(v);
}

std::string Text(const Json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, "must be a string");
  return j.get<std::string>();
}

bool Flag(const Json& j, const std::string& where) {
  if (!j.is_boolean()) Fail(where, "must be true or false");
  return j.get<bool>();
}

template <class E, std::size_t N>
E Choice(const Json& j, const std::string& where, const std::pair<const char*, E> (&names)[N]) {
  // The match is exact, capitals included. The list grows with each miss, so it holds all the
  // names by the time Fail is reached: "Fill" gives `"Fill" is not one of fill, noFill, error,
  // empty, silent`.
  const std::string text = Text(j, where);
  std::string list;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    list += std::string(list.empty() ? "" : ", ") + name;
  }
  Fail(where, "\"" + text + "\" is not one of " + list);
}

// These tables tie the script's words to enum values. A value without a row cannot be chosen from
// a script, and the row order is the order shown in the error text.
constexpr std::pair<const char*, LoadResult> kResults[] = {{"fill", LoadResult::Fill},
                                                           {"noFill", LoadResult::NoFill},
                                                           {"error", LoadResult::Error},
                                                           {"empty", LoadResult::Empty},
                                                           {"silent", LoadResult::Silent}};
constexpr std::pair<const char*, PaidReport> kPaid[] = {
    {"value", PaidReport::Value}, {"noValue", PaidReport::NoValue}, {"none", PaidReport::None}};
constexpr std::pair<const char*, FetchAnswer> kAnswers[] = {
    {"success", FetchAnswer::Success},
    {"failure", FetchAnswer::Failure},
    {"notCompleted", FetchAnswer::NotCompleted},
    {"silence", FetchAnswer::Silence}};
constexpr std::pair<const char*, DependencyStatus> kStatuses[] = {
    {"Available", DependencyStatus::Available},
    {"UnavailableDisabled", DependencyStatus::UnavailableDisabled},
    {"UnavailableInvalid", DependencyStatus::UnavailableInvalid},
    {"UnavailableMissing", DependencyStatus::UnavailableMissing},
    {"UnavailablePermission", DependencyStatus::UnavailablePermission},
    {"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
    {"UnavailableUpdaterequired", DependencyStatus::UnavailableUpdaterequired},
    {"UnavailableOther", DependencyStatus::UnavailableOther}};

// An outcome starts from `base`, so a format or unit names only what differs.
AdOutcome ReadOutcome(const Json& j, const std::string& where, const AdOutcome& base) {
  // Only the keys present overwrite the copy: with a base revenue of 0.02, an outcome that gives
  // just `result` keeps 0.02.
  AdOutcome o = base;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    if (key == "result")
      o.result = Choice(v, at, kResults);
    else if (key == "errorCode")
      o.errorCode = Integer(v, at);
    else if (key == "errorMessage")
      o.errorMessage = Text(v, at);
    else if (key == "loadDelay")
      o.loadDelay = Seconds(v, at);
    else if (key == "paid")
      o.paid = Choice(v, at, kPaid);
    else if (key == "revenue")
      o.revenue = Number(v, at);
    else if (key == "currency")
      o.currency = Text(v, at);
    else if (key == "precision")
      o.precision = Text(v, at);
    else if (key == "network")
      o.network = Text(v, at);
    else if (key == "showFails")
      o.showFails = Flag(v, at);
    else if (key == "showErrorCode")
      o.showErrorCode = Integer(v, at);
    else if (key == "showErrorMessage")
      o.showErrorMessage = Text(v, at);
    else if (key == "clicked")
      o.clicked = Flag(v, at);
    else if (key == "reward")
      o.reward = Flag(v, at);
    else if (key == "duplicateReward")
      o.duplicateReward = Flag(v, at);
    else if (key == "rewardAmount")
      o.rewardAmount = Number(v, at);
    else if (key == "rewardType")
      o.rewardType = Text(v, at);
    else if (key == "neverCloses")
      o.neverCloses = Flag(v, at);
    else if (key == "showDuration")
      o.showDuration = Seconds(v, at);
    else
      return false;
    return true;
  });
  return o;
}

// One outcome, or a list taken one per load.
std::vector<AdOutcome> ReadOutcomes(const Json& j, const std::string& where,
                                    const AdOutcome& base) {
  // A lone object becomes a list of one, so whoever takes the outcomes sees a single shape.
  if (!j.is_array()) return {ReadOutcome(j, where, base)};
  // An empty list is refused because a load would have nothing to take from it.
  if (j.empty()) Fail(where, "must list at least one outcome");
  std::vector<AdOutcome> list;
  // Each entry starts from the base, not from the entry before it: a revenue set in entry 0 does
  // not carry over to entry 1.
  for (std::size_t i = 0; i < j.size(); ++i)
    list.push_back(ReadOutcome(j[i], where + "[" + std::to_string(i) + "]", base));
  return list;
}

// `hasUnits` is false for levelplay, where `units` is then reported as an unknown key.
NetworkScript ReadNetwork(const Json& j, const std::string& where, bool hasUnits) {
  NetworkScript n;
  // The default comes first, whatever the key order, since formats and units start from it.
  if (j.is_object() && j.contains("default"))
    n.defaults = ReadOutcome(j["default"], where + ".default", AdOutcome{});
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    // Already read above; answering true keeps it from being reported as unknown.
    if (key == "default") return true;
    if (key == "initializeDelay") {
      n.initializeDelay = Seconds(v, at);
    } else if (key == "formats") {
      ForEachKey(v, at, [&](const std::string& name, const Json& f) {
        // A name that is no format answers false, which the inner ForEachKey reports as an unknown
        // key under `formats`.
        const auto format = AdFormatFromName(name);
        if (!format) return false;
        n.formats[*format] = ReadOutcomes(f, at + "." + name, n.defaults);
        return true;
      });
    } else if (key == "units" && hasUnits) {
      // Unit ids are free text, so only the object shape is checked and there is no list of known
      // keys.
      if (!v.is_object()) Fail(at, "must be an object");
      for (const auto& [unit, u] : v.items())
        n.units[unit] = ReadOutcomes(u, at + "." + unit, n.defaults);
    } else {
      return false;
    }
    return true;
  });
  return n;
}

RemoteConfigScript ReadRemoteConfig(const Json& j, const std::string& where) {
  RemoteConfigScript r;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    if (key == "answer") {
      r.answer = Choice(v, at, kAnswers);
    } else if (key == "delay") {
      r.delay = Seconds(v, at);
    } else if (key == "values") {
      if (!v.is_object()) Fail(at, "must be an object");
      // Values must be JSON strings: "5" is accepted and a bare 5 is an error.
      for (const auto& [name, value] : v.items()) r.values[name] = Text(value, at + "." + name);
    } else if (key == "fetchTime") {
      // Text that does not parse leaves fetchTime empty, and the next line turns that into an
      // error instead of an unset time.
      r.fetchTime = ConfigDateTime::Parse(Text(v, at));
      if (!r.fetchTime) Fail(at, "must be \"YYYY-MM-DD HH:MM:SS\"");
    } else {
      return false;
    }
    return true;
  });
  return r;
}

AppServicesScript ReadAppServices(const Json& j, const std::string& where) {
  // Keys left out keep the struct's own defaults, and so does the remote config when its section
  // is missing.
  AppServicesScript a;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    if (key == "dependencyStatus")
      a.dependencyStatus = Choice(v, at, kStatuses);
    else if (key == "dependencyDelay")
      a.dependencyDelay = Seconds(v, at);
    else if (key == "remoteConfig")
      a.remoteConfig = ReadRemoteConfig(v, at);
    else
      return false;
    return true;
  });
  return a;
}

constexpr std::pair<const char*, ConsentStatus> kConsentStatuses[] = {
    {"unknown", ConsentStatus::Unknown},
    {"notRequired", ConsentStatus::NotRequired},
    {"required", ConsentStatus::Required},
    {"obtained", ConsentStatus::Obtained}};
constexpr std::pair<const char*, ConsentAnswer> kConsentAnswers[] = {
    {"consent", ConsentAnswer::Consent}, {"decline", ConsentAnswer::Decline}};

FormError ReadFormError(const Json& j, const std::string& where) {
  // Both keys are optional, so `{}` still gives an error object, with its default code and text.
  FormError e;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    if (key == "code")
      e.ErrorCode = Integer(v, at);
    else if (key == "message")
      e.Message = Text(v, at);
    else
      return false;
    return true;
  });
  return e;
}

// The keys every consent step has; false for any other.
template <class Step>
bool ReadStepKey(Step& step, const std::string& key, const Json& v, const std::string& at) {
  // Gives false instead of failing, so that the caller's ForEachKey makes the report with the path
  // of the step.
  if (key == "delay")
    step.delay = Seconds(v, at);
  else if (key == "error")
    step.error = ReadFormError(v, at);
  else
    return false;
  return true;
}

ConsentStep ReadConsentStep(const Json& j, const std::string& where) {
  ConsentStep step;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    return ReadStepKey(step, key, v, where + "." + key);
  });
  return step;
}

ConsentShowStep ReadConsentShow(const Json& j, const std::string& where) {
  ConsentShowStep step;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    // The show's own keys come first; the rest go to the shared reader, whose false marks the key
    // as unknown.
    if (key == "answer")
      step.answer = Choice(v, at, kConsentAnswers);
    else if (key == "status")
      step.statusAfter = Choice(v, at, kConsentStatuses);
    else
      return ReadStepKey(step, key, v, at);
    return true;
  });
  return step;
}

// One step, or a list taken one per call.
template <class Step, class Read>
std::vector<Step> ReadConsentSteps(const Json& j, const std::string& where, Read read) {
  // Step cannot be deduced from the arguments, so callers name it; `read` turns one JSON value
  // into one step. A single object makes a list of one.
  if (!j.is_array()) return {read(j, where)};
  if (j.empty()) Fail(where, "must list at least one step");
  std::vector<Step> list;
  for (std::size_t i = 0; i < j.size(); ++i)
    list.push_back(read(j[i], where + "[" + std::to_string(i) + "]"));
  return list;
}

ConsentScript ReadConsent(const Json& j, const std::string& where) {
  // `update` takes a single step, while `loads` and `shows` take either one step or a list.
  ConsentScript c;
  ForEachKey(j, where, [&](const std::string& key, const Json& v) {
    const std::string at = where + "." + key;
    if (key == "status")
      c.status = Choice(v, at, kConsentStatuses);
    else if (key == "update")
      c.update = ReadConsentStep(v, at);
    else if (key == "canRequestAds")
      c.canRequestAds = Flag(v, at);
    else if (key == "loads")
      c.loads = ReadConsentSteps<ConsentStep>(v, at, ReadConsentStep);
    else if (key == "shows")
      c.shows = ReadConsentSteps<ConsentShowStep>(v, at, ReadConsentShow);
    else
      return false;
    return true;
  });
  return c;
}

// The script's initializeDelay is not handled here, since it belongs to the SDK object rather than
// to its network; Apply sets it.
void ApplyNetwork(AdNetwork& network, const NetworkScript& n) {
  AdScript& s = network.Script();
  s.Reset();
  s.SetDefault(n.defaults);
  for (const auto& [format, list] : n.formats) s.SetFormat(format, list);
  for (const auto& [unit, list] : n.units) s.SetUnit(unit, list);
}

}  // namespace

std::optional<SimScript> SimScript::Parse(std::string_view text, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  try {
    SimScript s;
    // Errors at the top level carry the name "sim", while a section starts its path with its own
    // key, as in `max.initializeDelay`.
    ForEachKey(j, "sim", [&](const std::string& key, const Json& v) {
      if (key == "admob")
        s.admob = ReadNetwork(v, key, true);
      else if (key == "max")
        s.max = ReadNetwork(v, key, true);
      else if (key == "levelplay")
        s.levelplay = ReadNetwork(v, key, false);
      else if (key == "appServices")
        s.appServices = ReadAppServices(v, key);
      else if (key == "consent")
        s.consent = ReadConsent(v, key);
      else
        return false;
      return true;
    });
    return s;
  } catch (const ScriptError& e) {
    error = e.what();
  } catch (const Json::exception& e) {
    // The library's own errors become text here too, so neither kind leaves Parse as an exception.
    error = e.what();
  }
  return std::nullopt;
}

std::optional<SimScript> SimScript::Load(const std::filesystem::path& file, std::string& error) {
  // A missing file is not an error: it gives the default script, so nullopt means an unreadable or
  // invalid file.
  if (!Files::Exists(file)) return SimScript{};
  const auto bytes = Files::ReadAll(file);
  if (!bytes) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  auto script = Parse(*bytes, error);
  // Puts the path in front, giving for example `sim.json: max: must be an object`.
  if (!script) error = file.string() + ": " + error;
  return script;
}

// Each of the five services is written, even when its section was absent from the text, so
// settings from an earlier script give way to defaults. Call it before the SDKs are started:
// MaxSdk, for one, reads its delay when InitializeSdk is called.
void SimScript::Apply(World& world) const {
  MobileAds& admobSdk = world.Service<MobileAds>();
  admobSdk.initializeDelay = admob.initializeDelay;
  ApplyNetwork(admobSdk.Network(), admob);
  MaxSdk& maxSdk = world.Service<MaxSdk>();
  maxSdk.initializeDelay = max.initializeDelay;
  ApplyNetwork(maxSdk.Network(), max);
  LevelPlaySdk& levelPlaySdk = world.Service<LevelPlaySdk>();
  levelPlaySdk.initializeDelay = levelplay.initializeDelay;
  ApplyNetwork(levelPlaySdk.Network(), levelplay);
  AppServices& services = world.Service<AppServices>();
  services.dependencyStatus = appServices.dependencyStatus;
  services.dependencyDelay = appServices.dependencyDelay;
  services.remoteConfig.SetScript(appServices.remoteConfig);
  world.Service<ConsentSdk>().SetScript(consent);
}
