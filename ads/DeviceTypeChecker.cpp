#include "ads/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"

float DeviceTypeChecker::DeviceDiagonalSizeInInches() {
  const float dpi = Screen::dpi();
  const float width = static_cast<float>(Screen::width()) / dpi;
  const float height = static_cast<float>(Screen::height()) / dpi;
  return std::sqrt(width * width + height * height);
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  const int longer = std::max(Screen::width(), Screen::height());
  const int shorter = std::min(Screen::width(), Screen::height());
  // A zero side (a screen not yet sized) counts as the longest shape there is: a phone, the
  // size every adapter falls back to.
  if (shorter <= 0) return ENUM_Device_Type::Phone;
  if (longer / shorter > 1 || DeviceDiagonalSizeInInches() <= 6.5f) return ENUM_Device_Type::Phone;
  return ENUM_Device_Type::Tablet;
}
