/*
 * Turns numbers and whole documents into JSON and back for the key-value stores. ToFloat reverses
 * FromFloat, and ToInt takes integers alone. LoadObject reads and parses through a StoreFile and
 * reports bad content to Reject, while WriteObject serialises and hands the text to Write. No
 * state is kept here between calls.
 */
#include "platform/persistence/json_document.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace PersistenceJson {

using nlohmann::json;

json FromFloat(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // A double holds each float value exactly, so ToFloat narrows back to the same number.
  return static_cast<double>(value);
}

std::optional<float> ToFloat(const json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!value.is_number()) return std::nullopt;
  // JSON integers pass too, so 1 reads as 1.0f.
  const double number = value.get<double>();
  // Past the float range the conversion is undefined; such a number was not written by us.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<int> ToInt(const json& value) {
  // is_number_integer() is also true for unsigned numbers, so this test must come first: read as
  // int64, 18446744073709551615 would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<json> LoadObject(StoreFile& file) {
  const StoreContents contents = file.Read();
  if (contents.status != StoreRead::Read) return std::nullopt;
  json document;
  try {
    document = json::parse(contents.bytes);
  } catch (const json::exception& e) {
    file.Reject(e.what());
    return std::nullopt;
  }
  if (!document.is_object()) {
    file.Reject("not a JSON object");
    return std::nullopt;
  }
  return document;
}

bool WriteObject(StoreFile& file, const json& document) {
  // Strings that are not UTF-8 would make dump() throw; they are written with U+FFFD instead.
  const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  return file.Write(text);
}

}  // namespace PersistenceJson
