/*
 * Fills the ad-id assets in two passes. Start first splits the text assets into name and value
 * pairs, which SetField stores through the field lists, and then starts the download.
 * ApplyAdIdsJson turns each downloaded record into an AdIdsData, and AssignIds copies it over the
 * Android asset and sets the ad managers to work. A failed download reloads the text ids, while a
 * body that cannot be used leaves the current ones in place.
 */
#include "ads/AdsConfigLoader.h"

#include <charconv>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/MaxAdsManager.h"
#include "framework/SingletonAccess.h"
#include "platform/core/log.h"
#include "platform/device/app_info.h"
#include "platform/http/http_request.h"

Ref<AdsConfigLoader> AdsConfigLoader::_Instance;

namespace {

constexpr std::string_view kSeparator = "X:X";
// The carriage return matters: lines are cut at the line feed, so a file with Windows line ends
// leaves one on each value.
constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // The second search cannot fail, because a character that is not white space was already found.
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The parts of `line` between separators; more than two means "not an assignment", so the
// count stops there.
std::vector<std::string_view> SplitAtSeparator(std::string_view line) {
  // "BannerID X:X abc" gives "BannerID " and " abc", which the caller trims. A line with no
  // separator gives one part, and "a X:X b X:X c" gives three, so both are skipped. The parts are
  // views into the line and must not outlive it.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (parts.size() < 3) {
    const auto at = line.find(kSeparator, start);
    if (at == std::string_view::npos) {
      parts.push_back(line.substr(start));
      break;
    }
    parts.push_back(line.substr(start, at - start));
    start = at + kSeparator.size();
  }
  return parts;
}

template <class T>
void SetConfigField(T& config, std::span<const AdsConfigField<T>> fields,
                    const std::string& fieldName, const std::string& value) {
  const AdsConfigField<T>* field = FindAdsConfigField(fields, fieldName);
  if (!field) {
    Log::Error("Field " + fieldName + " not found in AdsConfig");
    return;
  }
  try {
    // The type of the member pointer decides how the value is stored. Text is taken as it is,
    // while a number that does not parse is logged and the field keeps its old value.
    if (auto* text = std::get_if<std::string T::*>(&field->member)) {
      config.*(*text) = value;
    } else if (auto* number = std::get_if<int T::*>(&field->member)) {
      if (auto parsed = AdsConfigLoader::ParseInt32(value))
        config.*(*number) = *parsed;
      else
        Log::Error("Failed to parse '" + value + "' as an integer for field " + fieldName);
    }
  } catch (const std::exception& e) {
    Log::Error("Error setting field " + fieldName + ": " + e.what());
  }
}

// Ad ids, app keys and version names are short printable ASCII. The download is not ours: a value
// past that (control characters that could forge log or journal lines, a megabyte of text) is no
// id.
constexpr std::size_t kMaxIdBytes = 256;

bool LooksLikeId(std::string_view value) {
  if (value.size() > kMaxIdBytes) return false;
  // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 text, fail the upper limit instead
  // of turning negative. Empty text passes.
  for (unsigned char c : value)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// The text of a record value: strings as they are, numbers and booleans as JSON writes them,
// anything else (absent, null, arrays, objects, text that is no id) empty.
std::string ValueText(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end()) return {};
  std::string text;
  // An unquoted 1.2 becomes "1.2", but an unquoted 1.20 also becomes "1.2", so a version ending in
  // zero has to be quoted in the JSON.
  if (it->is_string())
    text = it->get<std::string>();
  else if (it->is_number() || it->is_boolean())
    text = it->dump();
  // A missing, null, array or object value ends up empty without a log line; the error below is
  // for text that was present but refused.
  if (LooksLikeId(text)) return text;
  Log::Error(std::string("Error reading JSON file: the value of ") + key +
             " is not an id and is left empty");
  return {};
}

}  // namespace

AdsConfigLoader* AdsConfigLoader::Instance() {
  return InstanceWithSearch(_Instance);
}

void AdsConfigLoader::Awake() {
  ClaimInstance(_Instance, this);
}

void AdsConfigLoader::Start() {
  // Must come before JsonLink is read, because the text asset can set that field too.
  LoadIds();
  if (!adsConfigAndroid) {
    Log::Error("AdsConfigLoader on " + gameObject().name + " has no adsConfigAndroid");
    return;
  }
  // Replaces whatever address the field was given in the stored data.
  AdIdsJson = adsConfigAndroid->JsonLink;
  if (AdIdsJson.empty()) return;
  StartCoroutine(DownloadAdIdsFile());
}

void AdsConfigLoader::LoadIds() {
  LoadIdsFromTextFile(iOSIdsTextFile.get(), adsConfigIOS.get());
  LoadIdsFromTextFile(androidIdsTextFile.get(), adsConfigAndroid.get());
}

void AdsConfigLoader::LoadIdsFromTextFile(TextAsset* textFile, ScriptableObject* config) {
  if (!textFile) return;
  if (!config) {
    Log::Error("Ad ids of " + textFile->name + " have no asset to go to");
    return;
  }
  std::string_view text = textFile->text;
  while (true) {
    const auto end = text.find('\n');
    const auto parts = SplitAtSeparator(Trim(text.substr(0, end)));
    if (parts.size() == 2)
      SetField(config, std::string(Trim(parts[0])), std::string(Trim(parts[1])));
    // The last line may have no line feed, so it is handled before leaving. Going on would add 1
    // to npos, which wraps to 0, and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void AdsConfigLoader::SetField(ScriptableObject* config, const std::string& fieldName,
                               const std::string& value) {
  // The casts find out which asset this is, since each has its own field list. A null config or
  // another type falls through to the error.
  if (auto* android = dynamic_cast<AdsConfigAndroid*>(config))
    SetConfigField(*android, AdsConfigAndroid::Fields(), fieldName, value);
  else if (auto* ios = dynamic_cast<AdsConfigIOS*>(config))
    SetConfigField(*ios, AdsConfigIOS::Fields(), fieldName, value);
  else
    Log::Error("Field " + fieldName + " not found in AdsConfig");
}

Routine AdsConfigLoader::DownloadAdIdsFile() {
  HttpResult answer = co_await HttpRequest::Get(AdIdsJson);
  if (!answer.ok()) {
    // Puts the text-asset values back. The ad managers are not called on this path; AssignIds does
    // that for downloaded records.
    LoadIds();
    Log::Error("Error downloading JSON file: " + answer.error);
    co_return;
  }
  std::string why;
  if (!ApplyAdIdsJson(answer.body, why)) Log::Error("Error reading JSON file: " + why);
}

bool AdsConfigLoader::ApplyAdIdsJson(std::string_view body, std::string& why) {
  // With exceptions turned off, a parse failure comes back as a discarded value, tested next.
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded()) {
    why = "not JSON";
    return false;
  }
  // The order of the tests matters: indexing a const object by a key it lacks is undefined, so
  // contains has to come first.
  if (!root.is_object() || !root.contains(KEY_ANDROID) || !root[KEY_ANDROID].is_array()) {
    why = std::string("no \"") + KEY_ANDROID + "\" array";
    return false;
  }
  for (const nlohmann::json& record : root[KEY_ANDROID]) {
    // A downloaded element that is not a record would empty every id; it is passed over.
    if (!record.is_object()) {
      Log::Error("Error reading JSON file: a record that is not an object is skipped");
      continue;
    }
    // Records are applied one after another, so the last one wins. A key it lacks is read as empty
    // and clears the id an earlier record set.
    AssignIds(parseIDs(record));
  }
  return true;
}

AdsConfigLoader::AdIdsData AdsConfigLoader::parseIDs(const nlohmann::json& record) {
  AdIdsData data;
  if (!record.is_object()) return data;
  for (const auto& [key, member] : AdIdsData::keys) data.*member = ValueText(record, key);
  return data;
}

void AdsConfigLoader::AssignIds(const AdIdsData& data) {
  if (!adsConfigAndroid) {
    Log::Error("AdsConfigLoader on " + gameObject().name + " has no adsConfigAndroid");
    return;
  }
  const auto fields = AdsConfigAndroid::Fields();
  // Stops before the last key: of the 19, indexes 0 to 17 are copied. DisableAdsVersion is no
  // field of the asset and is used at the end instead.
  for (std::size_t i = 0; i + 1 < AdIdsData::keys.size(); ++i) {
    const auto* field = FindAdsConfigField(fields, AdIdsData::keys[i].first);
    if (auto* text = field ? std::get_if<std::string AdsConfigAndroid::*>(&field->member) : nullptr)
      adsConfigAndroid.get()->*(*text) = data.*AdIdsData::keys[i].second;
  }
  MaxAdsManager* max = MaxAdsManager::Instance();
  AdsManager* ads = AdsManager::Instance();
  // The ids are already in the asset by now and stay there even if a manager is missing.
  if (!max || !ads) {
    Log::Error(std::string("Ad ids applied with no ") + (max ? "AdsManager" : "MaxAdsManager") +
               " in the scene");
    return;
  }
  max->GetIds();
  ads->LoadAd();
  const std::string version = AppInfo::version();
  // An exact text match: "1.2" switches ads off in version 1.2 but not in 1.2.0. An empty or
  // different value switches them back on.
  ads->Disable = !data.DisableAdsVersion.empty() && data.DisableAdsVersion == version;
}

std::optional<int> AdsConfigLoader::ParseInt32(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus but no plus, so one plus is removed by hand. A second sign is
  // refused here, or "+-5" would be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: " +42 " gives 42, while "4.2", "12a", empty text and
  // 2147483648, which does not fit, give nothing.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void AdsConfigLoader::Describe(TypeInfo<AdsConfigLoader>& t) {
  t.field("adsConfigIOS", &AdsConfigLoader::adsConfigIOS)
      .field("adsConfigAndroid", &AdsConfigLoader::adsConfigAndroid)
      .field("iOSIdsTextFile", &AdsConfigLoader::iOSIdsTextFile)
      .field("androidIdsTextFile", &AdsConfigLoader::androidIdsTextFile)
      .field("AdIdsJson", &AdsConfigLoader::AdIdsJson);
}
REGISTER_TYPE(AdsConfigLoader);
