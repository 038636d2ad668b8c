/*
 * Runs a JSON script of steps against the game. Load finds and reads the file, Parse checks its
 * shape and keeps the step objects, and Step, called repeatedly, carries them out in order. Begin
 * starts a step and says whether it has to wait; WaitIsOver is then asked on each call until it
 * agrees or the deadline passes. Errors inside a step are thrown as StepError, caught in Step and
 * turned by Fail into one message that stops the run.
 */
#include "app/autoplay.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/content/content_errors.h"
#include "platform/content/content_file.h"
#include "platform/content/content_json.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

namespace fs = std::filesystem;

namespace {
constexpr double kDefaultTimeout = 60;

std::string Describe(const nlohmann::json& step) {
  return step.dump();
}

// The game logs little of its own, so some steps wait on what the player would see: a panel
// shown or hidden. A name that is not a content id finds active objects only.
bool ObjectActive(const std::string& name, bool active) {
  GameObject* object = FindScriptObject(name);
  return object && object->IsAlive() && object->activeInHierarchy() == active;
}

// Where a value nested too deep sits: its step, or the top-level key that holds it.
struct TooDeep {
  std::string where;
};

// Follows the parse to name the step being read, and stops it past the depth limit.
class DepthGuard {
 public:
  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // Depth counts the containers already open: the root object opens at 0, its keys and the steps
    // array come at 1, and the steps themselves at 2.
    const bool opens = event == Event::object_start || event == Event::array_start;
    if (depth == 1 && event == Event::key) {
      m_key = parsed.get<std::string>();
      m_inSteps = false;
    }
    if (depth == 1 && event == Event::array_start && m_key == "steps") m_inSteps = true;
    // Counts scalars and arrays too, so the number matches the index in the file even when a step
    // is not an object. Starting from -1, the first step becomes 0.
    if (depth == 2 && m_inSteps && (opens || event == Event::value)) ++m_step;
    // `depth` containers are open around this one.
    if (opens && depth + 1 > Autoplay::kMaxDepth) throw TooDeep{Where(depth)};
    return true;
  }

 private:
  // With {"steps": [{}, {"a": [[...]]}]} the answer is "step 1"; too deep a value under another
  // key gives that key. Empty when the root is an array, as no key was read.
  std::string Where(int depth) const {
    if (m_inSteps && depth >= 2) return "step " + std::to_string(m_step);
    if (depth >= 1 && !m_key.empty()) return "key \"" + m_key + "\"";
    return {};
  }

  std::string m_key;  // the top-level key being read
  bool m_inSteps = false;
  int m_step = -1;
};

void SetPref(const StepObject& pref) {
  const std::string key = pref.String("key");
  // The first of int, float and string that is present wins, and the others are ignored.
  if (pref.Has("int"))
    PlayerPrefs::SetInt(key, pref.Int("int"));
  else if (pref.Has("float"))
    PlayerPrefs::SetFloat(key, pref.Float("float"));
  else if (pref.Has("string"))
    PlayerPrefs::SetString(key, pref.String("string"));
  else
    throw StepError("key \"setPref\": expected \"int\", \"float\" or \"string\"");
}

// The script's place under the current World's content folder, when there is one.
std::optional<ContentPath> ScriptPath(const fs::path& file, std::string& label,
                                      std::string& error) {
  World* world = World::CurrentOrNull();
  label = file.string();
  // With no content folder to be relative to, the file is used as given and its full path becomes
  // the label.
  if (!world || world->ContentFolder().empty()) return ContentPath{file.filename(), file};
  const fs::path& folder = world->ContentFolder();
  const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
  // A script outside the folder keeps its full path as label; whether it may be read is left to
  // ContentFilePath, which reports through error.
  if (!relative.empty() && *relative.begin() != "..") label = ContentDisplayPath(relative);
  return ContentFilePath(folder, relative, error);
}
}  // namespace

GameObject* FindScriptObject(const std::string& name) {
  if (name.starts_with('#')) return World::Current().Service<ContentObjectIds>().Find(name);
  return GameObject::Find(name);
}

// ---- StepObject

StepObject::StepObject(const nlohmann::json& object, std::string path)
    : m_object(object), m_path(std::move(path)) {}

bool StepObject::Has(std::string_view key) const {
  return m_object.is_object() && m_object.contains(key);
}

const nlohmann::json& StepObject::Value(std::string_view key) const {
  if (!m_object.is_object()) throw StepError("key \"" + m_path + "\": expected an object");
  auto it = m_object.find(key);
  if (it == m_object.end()) Fail(key, "missing");
  return *it;
}

// Throws, so callers go on as if the value were good. The path carries the enclosing keys: inside
// setPref a missing "key" reads: key "setPref.key": missing.
void StepObject::Fail(std::string_view key, const std::string& why) const {
  throw StepError("key \"" + m_path + std::string(key) + "\": " + why);
}

StepObject StepObject::Object(std::string_view key) const {
  const nlohmann::json& value = Value(key);
  if (!value.is_object()) Fail(key, "expected an object, got " + JsonKindName(value));
  return StepObject(value, m_path + std::string(key) + ".");
}

std::string StepObject::String(std::string_view key) const {
  const nlohmann::json& value = Value(key);
  if (!value.is_string()) Fail(key, "expected a string, got " + JsonKindName(value));
  return value.get<std::string>();
}

// The fallback stands in for an absent key only. A key with the wrong type, null included, still
// throws; the other overloads with a fallback do the same.
std::string StepObject::String(std::string_view key, std::string fallback) const {
  return Has(key) ? String(key) : std::move(fallback);
}

double StepObject::Number(std::string_view key) const {
  const nlohmann::json& value = Value(key);
  if (!value.is_number()) Fail(key, "expected a number, got " + JsonKindName(value));
  return value.get<double>();
}

double StepObject::Number(std::string_view key, double fallback) const {
  return Has(key) ? Number(key) : fallback;
}

float StepObject::Float(std::string_view key) const {
  const double value = Number(key);
  // Tested before the cast, because converting a double beyond float's range is undefined. 1e39
  // fails here, as the largest float is about 3.4e38.
  if (std::abs(value) > std::numeric_limits<float>::max())
    Fail(key, "number " + Value(key).dump() + " is out of range for a float");
  return static_cast<float>(value);
}

int StepObject::Int(std::string_view key) const {
  const nlohmann::json& value = Value(key);
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
  // range-checked in its own type. 3000000000 is refused as too large for int, and 2.0 because it
  // is a floating-point number.
  const bool fits = value.is_number_unsigned()
                        ? std::in_range<int>(value.get<unsigned long long>())
                        : value.is_number_integer() && std::in_range<int>(value.get<long long>());
  if (!fits)
    Fail(key, "expected an integer from " + std::to_string(std::numeric_limits<int>::min()) +
                  " to " + std::to_string(std::numeric_limits<int>::max()) + ", got " +
                  value.dump());
  return value.get<int>();
}

bool StepObject::Bool(std::string_view key) const {
  const nlohmann::json& value = Value(key);
  if (!value.is_boolean()) Fail(key, "expected true or false, got " + JsonKindName(value));
  return value.get<bool>();
}

bool StepObject::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? Bool(key) : fallback;
}

// ---- Autoplay

std::optional<Autoplay> Autoplay::Load(const fs::path& file, std::string& error) {
  std::error_code ec;
  // No file means an empty script, not an error: Step then returns false at once. The link itself
  // is tested, so a link to a missing target goes on to the read and is reported there.
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found)
    return Autoplay(file.string(), {});
  std::string label;
  std::string why;
  auto path = ScriptPath(file, label, why);
  auto text = path ? ReadContentFile(*path, why) : std::nullopt;
  if (!text) {
    error = label + ": " + why;
    return std::nullopt;
  }
  return Parse(*text, label, error);
}

std::optional<Autoplay> Autoplay::Parse(std::string_view text, const std::string& fileName,
                                        std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end(), DepthGuard());
  } catch (const TooDeep& e) {
    error = fileName + (e.where.empty() ? "" : ": " + e.where) + ": nested deeper than " +
            std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    error = fileName + ": bad JSON: " + JsonErrorText(e);
    return std::nullopt;
  }
  auto steps = doc.is_object() ? doc.find("steps") : doc.end();
  if (!doc.is_object() || steps == doc.end() || !steps->is_array()) {
    error = fileName + ": expected {\"steps\": [...]}";
    return std::nullopt;
  }
  // Every step is known to be an object before the run starts, so a malformed script fails here
  // and not halfway through.
  for (std::size_t i = 0; i < steps->size(); ++i)
    if (!(*steps)[i].is_object()) {
      error = fileName + ": step " + std::to_string(i) + ": expected an object, got " +
              JsonKindName((*steps)[i]);
      return std::nullopt;
    }
  // Moves the array out of the document, which is not used afterwards, instead of copying every
  // step.
  return Autoplay(fileName, std::move(steps->get_ref<nlohmann::json::array_t&>()));
}

Autoplay::Autoplay(std::string fileName, std::vector<nlohmann::json> steps)
    : m_fileName(std::move(fileName)),
      m_steps(std::move(steps)),
      m_log(std::make_shared<LogCapture>(true)) {}

void Autoplay::AddAction(std::string name, Action action) {
  m_actions.emplace_back(std::move(name), std::move(action));
}

// Names the step by m_next, so it must be called before that index moves on.
void Autoplay::Fail(const nlohmann::json& step, const std::string& why) {
  m_failed = true;
  m_failure = m_fileName + ": step " + std::to_string(m_next) + " " + Describe(step) + ": " + why;
}

// Returns true when the step has to wait and false when it is finished or has failed. A step does
// one thing, chosen in the order wait, the four named waits, setPref, actions; "say" can accompany
// any of them or stand alone.
bool Autoplay::Begin(const nlohmann::json& json) {
  const StepObject step(json);
  const double now = Time::unscaledTimeAsDouble();
  // Log waits normally search from just after the last match, so lines logged before this step
  // began still count if no wait has used them. "since": "start" goes back to the first captured
  // line.
  if (step.String("since", "step") == "start") m_logSeen = 0;
  // The deadline covers timed waits too: {"wait": 90} needs a "timeout" above 90, or it fails
  // after 60 seconds.
  m_deadline = now + step.Number("timeout", kDefaultTimeout);
  if (step.Has("say")) Debug::Log("Autoplay: " + step.String("say"));
  m_wait = Wait::None;
  if (step.Has("wait")) {
    m_wait = Wait::Time;
    m_waitUntil = now + step.Number("wait");
    return true;
  }
  const std::pair<const char*, Wait> waits[] = {{"waitLog", Wait::Log},
                                                {"waitScene", Wait::Scene},
                                                {"waitActive", Wait::Active},
                                                {"waitInactive", Wait::Inactive}};
  for (const auto& [key, kind] : waits)
    if (step.Has(key)) {
      m_wait = kind;
      m_waitFor = step.String(key);
      return true;
    }
  if (step.Has("setPref")) {
    SetPref(step.Object("setPref"));
    return false;
  }
  // Actions are tried in the order they were added, so of two with the same name the first one
  // runs.
  for (auto& [name, action] : m_actions) {
    if (!step.Has(name)) continue;
    std::string message;
    if (!action(json, message)) Fail(json, message);
    return false;
  }
  if (!step.Has("say")) Fail(json, "unknown step");
  return false;
}

bool Autoplay::WaitIsOver() {
  switch (m_wait) {
    case Wait::Time:
      // The small margin keeps rounding in the sum of times from costing one more call.
      return Time::unscaledTimeAsDouble() >= m_waitUntil - 1e-6;
    case Wait::Log: {
      auto texts = m_log->Texts();
      for (std::size_t i = m_logSeen; i < texts.size(); ++i)
        if (texts[i].find(m_waitFor) != std::string::npos) {
          // Moves past the matching line, so one line satisfies one wait. If "ready" is found at
          // index 4, the next wait starts at 5 and needs a second "ready".
          m_logSeen = i + 1;
          return true;
        }
      return false;
    }
    case Wait::Scene: {
      Scene* active = SceneManager::GetActiveScene();
      return active && active->name == m_waitFor;
    }
    case Wait::Active:
      return ObjectActive(m_waitFor, true);
    case Wait::Inactive:
      return ObjectActive(m_waitFor, false);
    case Wait::None:
      return true;
  }
  return true;
}

// Returns true while a wait is pending and false once the script is finished or has failed. Steps
// that do not wait run one after another within the same call, up to the first wait that is not
// yet over.
bool Autoplay::Step() {
  while (!m_failed && m_next < m_steps.size()) {
    const nlohmann::json& step = m_steps[m_next];
    // None means the current step has not begun, so a step that waits is begun once and its action
    // or message is not repeated on later calls.
    if (m_wait == Wait::None) {
      bool waits = false;
      try {
        waits = Begin(step);
      } catch (const StepError& e) {
        Fail(step, e.what());
      } catch (const nlohmann::json::exception& e) {
        Fail(step, JsonErrorText(e));  // an action reading the step by itself
      }
      if (m_failed) return false;
      if (!waits) {
        m_wait = Wait::None;
        ++m_next;
        continue;
      }
    }
    if (!WaitIsOver()) {
      // The deadline is looked at after the condition, so a wait met late but in this very call
      // still passes.
      if (Time::unscaledTimeAsDouble() > m_deadline) {
        Fail(step, "timed out");
        return false;
      }
      return true;
    }
    m_wait = Wait::None;
    ++m_next;
  }
  // The loop is left only by failure or by running out of steps, so this is false; the pending
  // case has returned above.
  return !m_failed && m_next < m_steps.size();
}
