#pragma once
// Phone or tablet, by the current screen's shape and size, for the adapters' banner sizes.
#include "platform/core/field_codec.h"

enum class ENUM_Device_Type { Tablet = 0, Phone = 1, other = 2 };

template <>
struct EnumNames<ENUM_Device_Type> {
  static constexpr std::pair<ENUM_Device_Type, const char*> values[] = {
      {ENUM_Device_Type::Tablet, "Tablet"},
      {ENUM_Device_Type::Phone, "Phone"},
      {ENUM_Device_Type::other, "other"}};
};

struct DeviceTypeChecker {
  static inline bool isTablet = false;

  // Infinite when the device reports 0 dpi.
  static float DeviceDiagonalSizeInInches();
  // 2:1 or longer is always a phone; otherwise a tablet above 6.5 inches.
  static ENUM_Device_Type GetDeviceType();
};
