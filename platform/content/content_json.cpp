/*
 * Turns content text into JSON and applies JSON values to registered fields. Parsing gives up at
 * the first problem and hands its message to the caller, while setting fields goes on past a bad
 * entry and reports each one. Both ReadFields forms share one loop and differ in where the error
 * lines go.
 */
#include "platform/content/content_json.h"

#include <algorithm>

#include "platform/content/content_errors.h"
#include "platform/content/content_file.h"

std::string JsonErrorText(const nlohmann::json::exception& e) {
  // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
  std::string what = e.what();
  auto tagEnd = what.find("] ");
  if (what.starts_with("[json.exception") && tagEnd != std::string::npos)
    what = what.substr(tagEnd + 2);
  return what;
}

std::optional<nlohmann::json> ReadJsonFile(const ContentPath& file, std::string& error) {
  auto text = ReadContentFile(file, error);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    error = "bad JSON: " + JsonErrorText(e);
    return std::nullopt;
  }
}

void ReadFields(Object& target, const TypeDescriptor& type, const nlohmann::json& fields,
                FieldContext& context, const std::string& prefix) {
  // The lambda holds `prefix` by reference, which is enough because the other overload calls it
  // only before returning.
  ReadFields(target, type, fields, context,
             [&prefix](const std::string& line) { ReportContentError(prefix + line); });
}

void ReadFields(Object& target, const TypeDescriptor& type, const nlohmann::json& fields,
                FieldContext& context, const std::function<void(const std::string&)>& report) {
  if (!fields.is_object()) {
    report("key \"fields\": expected an object, got " + JsonKindName(fields));
    return;
  }
  for (const auto& [name, value] : fields.items()) {
    std::string where = "field \"" + name + "\": ";
    const FieldInfo* field = type.FindField(name);
    if (!field) {
      report(where + "unknown field of " + type.name);
      continue;
    }
    try {
      field->read(target, value, context);
    } catch (const FieldError& e) {
      // A FieldError's text goes into the line as it is; other exceptions, such as the JSON
      // library's type errors, are marked as a bad value.
      report(where + e.what());
    } catch (const std::exception& e) {
      report(where + "bad value (" + e.what() + ")");
    }
  }
  // Runs the checks of the type itself first, then those of each base in turn. They run even when
  // some fields above were refused, so a check can meet a target that still holds its earlier
  // values.
  for (const TypeDescriptor* d = &type; d; d = d->base())
    for (const auto& check : d->checks) check(target, context);
}

void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       const std::string& prefix) {
  // For an array, items() gives the indices as keys, so without this test [5, 6] would be reported
  // as unknown keys "0" and "1".
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      ReportContentError(prefix + "unknown key \"" + key + "\"");
}

std::string JsonKindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}
