#pragma once
// The values the consent-management SDK stand-in takes and hands back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the player stands with consent, as the SDK last learnt it.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Where the SDK pretends the device is, for testing the form outside the region that needs it.
enum class DebugGeography { Disabled, EEA, NotEEA };

// The player's answer on the SDK's own form.
enum class ConsentAnswer { Consent, Decline };

std::string_view ConsentStatusName(ConsentStatus status);
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);
std::string_view DebugGeographyName(DebugGeography geography);

struct ConsentDebugSettings {
  DebugGeography Geography = DebugGeography::Disabled;
  // Hashed ids of the devices that get the debug geography.
  std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
  ConsentDebugSettings DebugSettings;
};

// What the SDK reports when an update, a load or a show goes wrong.
struct FormError {
  int ErrorCode = 0;
  std::string Message;
  // "FormError <code>: <message>".
  std::string ToString() const;
};
