#pragma once
// Which set of promotion images a placement uses; its name starts both cache file names.
#include "platform/core/field_codec.h"

enum class InHouseImageType { Icon = 0, Render = 1 };

template <>
struct EnumNames<InHouseImageType> {
  static constexpr std::pair<InHouseImageType, const char*> values[] = {
      {InHouseImageType::Icon, "Icon"}, {InHouseImageType::Render, "Render"}};
};

// "Icon" or "Render".
inline const char* ImageTypeName(InHouseImageType type) {
  return type == InHouseImageType::Render ? "Render" : "Icon";
}
