#pragma once
// Which way a screen fade goes.
#include <utility>

#include "platform/core/field_codec.h"

namespace _Vantle {

// The numeric value of a mode is the cover's opacity when its fade ends.
enum class FadingMode { FadeOut = 0, FadeIn = 1 };

}  // namespace _Vantle

template <>
struct EnumNames<_Vantle::FadingMode> {
  static constexpr std::pair<_Vantle::FadingMode, const char*> values[] = {
      {_Vantle::FadingMode::FadeOut, "FadeOut"}, {_Vantle::FadingMode::FadeIn, "FadeIn"}};
};
