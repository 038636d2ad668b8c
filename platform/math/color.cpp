/*
 * Blends colours channel by channel, alpha included, and turns float channels into bytes.
 */
#include "platform/math/color.h"

#include "platform/math/mathf.h"

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

float Color::maxColorComponent() const {
  return Mathf::Max(Mathf::Max(r, g), b);
}

namespace {
// Clamping first keeps the product in 0..255, so the cast cannot wrap; 0.5 gives 127.5, which
// rounds to the even 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.f));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
