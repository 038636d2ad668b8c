/*
 * Reads and writes the simulated phone's facts in the current World's DeviceState, so a change
 * made in one World doesn't carry into another. Without a state, text getters return an empty
 * string, the memory size is 0 and setters do nothing.
 */
#include "platform/device/system_info.h"

#include "platform/core/world.h"

namespace {
struct DeviceState : WorldServiceOf<DeviceState> {
  explicit DeviceState(World&) {}
  std::string model = "Simulated Phone";
  std::string uniqueId = "5f2c7a9e1b3d4c6a8e0f2a4c6e8b0d1f";
  int memory = 4096;
  std::string os = "Android OS 13 / API-33";
};
DeviceState* State() {
  return DeviceState::Current();
}
}  // namespace

std::string SystemInfo::deviceModel() {
  return State() ? State()->model : std::string();
}
void SystemInfo::deviceModel(std::string value) {
  if (DeviceState* s = State()) s->model = std::move(value);
}
std::string SystemInfo::deviceUniqueIdentifier() {
  return State() ? State()->uniqueId : std::string();
}
void SystemInfo::deviceUniqueIdentifier(std::string value) {
  if (DeviceState* s = State()) s->uniqueId = std::move(value);
}
int SystemInfo::systemMemorySize() {
  return State() ? State()->memory : 0;
}
void SystemInfo::systemMemorySize(int megabytes) {
  // Negative sizes are stored as 0, the same value the getter gives without a state, so 0 alone
  // doesn't tell the two cases apart.
  if (DeviceState* s = State()) s->memory = megabytes < 0 ? 0 : megabytes;
}
std::string SystemInfo::operatingSystem() {
  return State() ? State()->os : std::string();
}
void SystemInfo::operatingSystem(std::string value) {
  if (DeviceState* s = State()) s->os = std::move(value);
}
