#pragma once
// What the preference store and the save package share: one JSON object per file, read and
// written through its StoreFile (and so under its rule for unusable files), and exact encodings
// of numbers.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/persistence/files.h"

namespace PersistenceJson {

// A finite float as a JSON number (printed with enough digits to read back the same float);
// NaN and the infinities, which JSON numbers cannot hold, as "nan", "inf" and "-inf".
nlohmann::json FromFloat(float value);
std::optional<float> ToFloat(const nlohmann::json& value);
// Only JSON integers that fit an int.
std::optional<int> ToInt(const nlohmann::json& value);

// Past this size a preference or save-package file is refused as corrupt (and a write that would
// pass it is refused): the game writes a few kilobytes, and a damaged or hostile file of many
// megabytes would otherwise cost seconds and hundreds of megabytes to parse at every start.
inline constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;

// The JSON object in `file`. Nullopt when there is none to read: the file is missing or unusable
// (see StoreFile), or does not hold a JSON object (then it is rejected, see StoreFile::Reject).
std::optional<nlohmann::json> LoadObject(StoreFile& file);

// The entries of a file that holds one tagged value per key: { "key": {"kind": value}, ... }.
// `parseOne(kind, value)` reads one entry and gives nullopt for an unknown kind or a bad value.
// One entry of the wrong shape rejects the whole file (see StoreFile::Reject), so a half-read file
// never replaces anything. Nullopt when there was nothing to read or the file was rejected.
template <class Value, class ParseOne>
std::optional<std::map<std::string, Value, std::less<>>> LoadTagged(StoreFile& file,
                                                                    ParseOne parseOne) {
  const std::optional<nlohmann::json> document = LoadObject(file);
  if (!document) return std::nullopt;
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, entry] : document->items()) {
    if (!entry.is_object() || entry.size() != 1) {
      file.Reject("key \"" + key + "\" is not a tagged value");
      return std::nullopt;
    }
    const auto tagged = entry.begin();
    std::optional<Value> value = parseOne(tagged.key(), tagged.value());
    if (!value) {
      file.Reject("key \"" + key + "\" has a bad value");
      return std::nullopt;
    }
    values.emplace(key, std::move(*value));
  }
  return values;
}

// Writes `document` atomically, in a stable, readable layout.
bool WriteObject(StoreFile& file, const nlohmann::json& document);

}  // namespace PersistenceJson
