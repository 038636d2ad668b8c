#pragma once
// What the preference store and the save package share: one JSON object per file, loaded with
// the corrupt-file rule and written atomically, and exact encodings of numbers.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace PersistenceJson {

// A finite float as a JSON number (printed with enough digits to read back the same float);
// NaN and the infinities, which JSON numbers cannot hold, as "nan", "inf" and "-inf".
nlohmann::json FromFloat(float value);
std::optional<float> ToFloat(const nlohmann::json& value);
// Only JSON integers that fit an int.
std::optional<int> ToInt(const nlohmann::json& value);

// The JSON object in `file`. Nullopt when there is none to read: the file is missing, cannot be
// read, or does not hold a JSON object (then it is logged and kept aside as NAME.corrupt).
// `what` names the file's role in the log ("Preferences file").
std::optional<nlohmann::json> LoadObject(const std::filesystem::path& file, std::string_view what);

// For a file that parsed but whose content has the wrong shape: logs and keeps it aside.
void RejectFile(const std::filesystem::path& file, std::string_view what, std::string_view reason);

// The entries of a file that holds one tagged value per key: { "key": {"kind": value}, ... }.
// `parseOne(kind, value)` reads one entry and gives nullopt for an unknown kind or a bad value.
// One entry of the wrong shape rejects the whole file (see RejectFile), so a half-read file never
// replaces anything. Nullopt when there was nothing to read or the file was rejected.
template <class Value, class ParseOne>
std::optional<std::map<std::string, Value, std::less<>>> LoadTagged(
    const std::filesystem::path& file, std::string_view what, ParseOne parseOne) {
  const std::optional<nlohmann::json> document = LoadObject(file, what);
  if (!document) return std::nullopt;
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, entry] : document->items()) {
    if (!entry.is_object() || entry.size() != 1) {
      RejectFile(file, what, "key \"" + key + "\" is not a tagged value");
      return std::nullopt;
    }
    const auto tagged = entry.begin();
    std::optional<Value> value = parseOne(tagged.key(), tagged.value());
    if (!value) {
      RejectFile(file, what, "key \"" + key + "\" has a bad value");
      return std::nullopt;
    }
    values.emplace(key, std::move(*value));
  }
  return values;
}

// Writes `document` atomically, in a stable, readable layout.
bool WriteObject(const std::filesystem::path& file, const nlohmann::json& document);

}  // namespace PersistenceJson
