#pragma once
// The hashed test-device id the consent request names, as a setting of the live World.
#include <string>
#include <string_view>

struct GDPRScriptSettings {
  // Empty until the build sets it; the request then names no test device.
  static std::string testDeviceHashedId();
  // Takes only 32 lowercase hexadecimal digits; anything else is logged and refused, and the
  // id set before stays. Returns whether it was taken.
  static bool testDeviceHashedId(std::string value);
  static bool IsHashedDeviceId(std::string_view value);
};
