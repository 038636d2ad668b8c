/*
 * Out-of-line half of the four-component vector: component access by index, length, normalising,
 * interpolation and component-wise extremes. One double-precision helper does the length work for
 * magnitude and normalized, and Distance reaches it through magnitude. Lerp only clamps its factor
 * and leaves the arithmetic to LerpUnclamped.
 */
#include "platform/math/vector4.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector_index.h"

namespace {
// Squares in double, so components around 1e20, whose squares overflow a float, still give a
// finite length.
double Length(const Vector4& v) {
  return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                   static_cast<double>(v.z) * v.z + static_cast<double>(v.w) * v.w);
}
}  // namespace

float Vector4::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
    default:
      math_detail::BadIndex("Vector4", index);
      return 0.f;
  }
}

float& Vector4::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
    default:
      return math_detail::BadIndex("Vector4", index);
  }
}

float Vector4::magnitude() const {
  return static_cast<float>(Length(*this));
}

Vector4 Vector4::normalized() const {
  const double mag = Length(*this);
  // Also covers the zero vector, so the divisions below cannot divide by zero.
  if (mag <= static_cast<double>(1e-5f)) return zero();
  return {static_cast<float>(x / mag), static_cast<float>(y / mag), static_cast<float>(z / mag),
          static_cast<float>(w / mag)};
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
  return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A t outside 0..1 extrapolates: from 2 to 4 with t = 1.5 gives 5.
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}
