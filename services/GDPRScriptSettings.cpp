/*
 * Holds one device id in a service object and puts a format check in front of each write. A read
 * without a current service gives an empty string, which GDPRScript treats as no test device.
 */
#include "services/GDPRScriptSettings.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

struct Settings : WorldServiceOf<Settings> {
  explicit Settings(World&) {}
  std::string testDeviceHashedId;
};

}  // namespace

bool GDPRScriptSettings::IsHashedDeviceId(std::string_view value) {
  // An empty string fails the length test, so the setter cannot clear an id that was set before.
  return value.size() == 32 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string GDPRScriptSettings::testDeviceHashedId() {
  Settings* s = Settings::Current();
  return s ? s->testDeviceHashedId : std::string();
}

bool GDPRScriptSettings::testDeviceHashedId(std::string value) {
  if (!IsHashedDeviceId(value)) {
    Debug::LogError("GDPRScript: the test-device id must be 32 lowercase hexadecimal digits");
    return false;
  }
  if (Settings* s = Settings::Current()) s->testDeviceHashedId = std::move(value);
  return true;
}
