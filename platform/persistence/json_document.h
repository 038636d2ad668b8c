#pragma once
// What the preference store and the save package share: one JSON object per file, loaded with
// the corrupt-file rule and written atomically, and exact encodings of numbers.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// Writes `document` atomically, in a stable, readable layout.
bool WriteObject(const std::filesystem::path& file, const nlohmann::json& document);

}  // namespace PersistenceJson
