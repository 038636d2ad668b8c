/*
 * Turns linear progress into eased progress with closed formulas and no state. Evaluate settles
 * both ends first, so the formulas only see values strictly between 0 and 1; the Out curves are
 * written in u, the progress still to go.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between bounces. At
// t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // The negated test also sends NaN to 0. The Expo formulas need these exits: OutExpo alone would
  // stop at about 0.999.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  const float u = 1.f - t;
  switch (ease) {
    case Ease::Linear:
    case Ease::Custom:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1.f - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1.f - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.f - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1.f - 8 * u * u * u * u;
    case Ease::InExpo:
      return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2.f - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.f - ((kBack + 1) * u * u * u - kBack * u * u);
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      float v = 2 * t - 2;
      return (v * v * ((c + 1) * v + c) + 2) / 2;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  // Reached only by a value outside the enum, which then eases as Linear.
  return t;
}
