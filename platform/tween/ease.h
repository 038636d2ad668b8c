#pragma once
// Easing curves of the tween package: the eased progress for a linear progress t in 0..1.
#include <utility>

#include "platform/core/field_codec.h"

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  // The tween's own curve.
  Custom,
};

struct Easing {
  // 0 at t <= 0 and exactly 1 at t >= 1; the Back eases overshoot in between. Custom reads as
  // Linear here (the tween evaluates its curve itself).
  static float Evaluate(Ease ease, float t);
};

template <>
struct EnumNames<Ease> {
  static constexpr std::pair<Ease, const char*> values[] = {
      {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},
      {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
      {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
      {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},
      {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
      {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
      {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},
      {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
      {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},   {Ease::OutBounce, "OutBounce"},
      {Ease::Custom, "Custom"}};
};
