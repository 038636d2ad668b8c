#pragma once
// Reading content files and setting registered fields from them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/content_path.h"
#include "platform/core/registry.h"

// The parsed file, or nullopt with `error` set ("file not found", "bad JSON: ... line 3 ...").
std::optional<nlohmann::json> ReadJsonFile(const ContentPath& file, std::string& error);
// The library's message without its exception tag ("syntax error while parsing ... line 3").
std::string JsonErrorText(const nlohmann::json::exception& e);

// Sets each entry of `fields` on `target` through `type`'s registered fields. Each unknown name
// or bad value is one content error: `prefix` + "field \"name\": " + why; the other fields are
// still set. `prefix` names the file and the object ("content/scenes/A.json: object ..., ").
// Then runs the type's checks of the whole set (TypeInfo::check), which report through
// `context`.
void ReadFields(Object& target, const TypeDescriptor& type, const nlohmann::json& fields,
                FieldContext& context, const std::string& prefix);
// The same for fields nested in a larger value (a clip inside a timeline asset): each error,
// "field \"name\": " + why, goes to `report`.
void ReadFields(Object& target, const TypeDescriptor& type, const nlohmann::json& fields,
                FieldContext& context, const std::function<void(const std::string&)>& report);

// Reports each key of `object` not in `known` as `prefix` + "unknown key \"k\"".
void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       const std::string& prefix);

// "a number", "a string", ... for error lines.
std::string JsonKindName(const nlohmann::json& value);
