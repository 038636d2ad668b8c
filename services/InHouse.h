#pragma once
// The kind of a cross-promotion placement.
#include "platform/core/field_codec.h"

// Only InhouseAd (the full-screen kind) behaves differently: a click keeps the shown app.
enum class InHouse { Banner = 0, Icon = 1, Native = 2, InhouseAd = 3, AppOpen = 4 };

template <>
struct EnumNames<InHouse> {
  static constexpr std::pair<InHouse, const char*> values[] = {{InHouse::Banner, "Banner"},
                                                               {InHouse::Icon, "Icon"},
                                                               {InHouse::Native, "Native"},
                                                               {InHouse::InhouseAd, "InhouseAd"},
                                                               {InHouse::AppOpen, "AppOpen"}};
};
