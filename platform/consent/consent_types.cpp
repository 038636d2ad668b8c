/*
 * Turns consent statuses, debug geographies and form errors into text, with one table serving the
 * status names in both directions.
 */
#include "platform/consent/consent_types.h"

#include <utility>

namespace {
constexpr std::pair<ConsentStatus, std::string_view> kStatusNames[] = {
    {ConsentStatus::Unknown, "unknown"},
    {ConsentStatus::NotRequired, "notRequired"},
    {ConsentStatus::Required, "required"},
    {ConsentStatus::Obtained, "obtained"}};
}  // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
  for (const auto& [value, name] : kStatusNames)
    if (value == status) return name;
  // Reached by a value outside the table, which then reads the same as Unknown.
  return "unknown";
}

// The match is exact, including case: "required" gives a status, "Required" gives nullopt.
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
  for (const auto& [value, text] : kStatusNames)
    if (text == name) return value;
  return std::nullopt;
}

std::string_view DebugGeographyName(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::EEA:
      return "EEA";
    case DebugGeography::NotEEA:
      return "NotEEA";
    case DebugGeography::Disabled:
      break;
  }
  // Disabled and any value outside the enum end here.
  return "Disabled";
}

std::string FormError::ToString() const {
  return "FormError " + std::to_string(ErrorCode) + ": " + Message;
}
