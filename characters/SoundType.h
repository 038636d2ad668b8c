#pragma once
// How positional a foot's step sound is: the number is the audio source's spatial blend.
#include <utility>

#include "platform/core/field_codec.h"

enum class SoundType { TwoDimensionSound = 0, ThreeDimensionSound = 1 };

template <>
struct EnumNames<SoundType> {
  static constexpr std::pair<SoundType, const char*> values[] = {
      {SoundType::TwoDimensionSound, "TwoDimensionSound"},
      {SoundType::ThreeDimensionSound, "ThreeDimensionSound"}};
};
