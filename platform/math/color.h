/*
 * Holds a colour as four floats for arithmetic or as four bytes for compact storage. Conversion
 * between the two is explicit, so the lossy step to bytes is visible at the call. Float operators
 * treat alpha like the other channels and let results leave 0..1; the conversion to Color32 is
 * where they are clamped.
 */
#pragma once
// Linear RGBA colour with float channels (0..1 nominal, not clamped).
#include <cstdint>

#include "platform/math/vector4.h"

struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 0.f;

  constexpr Color() = default;
  // Three arguments give an opaque colour, whereas the default constructor gives transparent
  // black.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
  // Not (1, 1, 0): green is 235/255 and blue 4/255, so it compares unequal to a pure yellow.
  static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
  static constexpr Color cyan() { return {0.f, 1.f, 1.f, 1.f}; }
  static constexpr Color magenta() { return {1.f, 0.f, 1.f, 1.f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
  static constexpr Color grey() { return gray(); }

  // t clamped to 0..1.
  static Color Lerp(const Color& from, const Color& to, float t);
  // t outside 0..1 extrapolates: a channel going from 0 to 1 reads 1.5 at t = 1.5.
  static Color LerpUnclamped(const Color& from, const Color& to, float t);
  // The weights add up to 1, so a grey keeps its level apart from float rounding; alpha is
  // ignored.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Alpha is scaled too, so dimming an opaque colour also makes it translucent.
  friend constexpr Color operator*(const Color& x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
  }
  friend constexpr Color operator*(float d, const Color& x) { return x * d; }
  friend constexpr Color operator/(const Color& x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
  }
  // Exact comparison without tolerance; a NaN channel makes a colour unequal even to itself.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

// 8-bit RGBA (images, vertex colours).
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Channels clamped to 0..1 and rounded to the nearest step.
  explicit Color32(const Color& c);
  // Converting the result back gives the same bytes, as the float error is far below half a step.
  explicit operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
};
