/*
 * Implements the Vector2 operations that need other math headers or more than a line of code.
 * Lengths and angles are computed in double and narrowed at the end, while blending and stepping
 * stay in float. Lerp clamps t and delegates to LerpUnclamped, SignedAngle adds a sign to Angle,
 * and SmoothDamp borrows the Vector3 version.
 */
#include "platform/math/vector2.h"

#include <cmath>
#include <numbers>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/math/vector_index.h"

namespace {
double Length(const Vector2& v) {
  // Squaring in float would overflow for components beyond about 1.8e19, so both are widened
  // first.
  return std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
}
}  // namespace

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
Vector2::Vector2(const Vector4& v) : x(v.x), y(v.y) {}

float Vector2::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      math_detail::BadIndex("Vector2", index);
      return 0.f;
  }
}

float& Vector2::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      // This overload must return something assignable, so it passes on the reference from
      // BadIndex instead of a literal 0.
      return math_detail::BadIndex("Vector2", index);
  }
}

float Vector2::magnitude() const {
  return static_cast<float>(Length(*this));
}

Vector2 Vector2::normalized() const {
  const double mag = Length(*this);
  if (mag <= static_cast<double>(1e-5f)) return zero();
  return {static_cast<float>(x / mag), static_cast<float>(y / mag)};
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
  return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  // A t outside 0..1 extrapolates. Rounding can leave t = 1 slightly off b.
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
  const Vector2 diff = target - current;
  const float dist = diff.magnitude();
  // The zero test prevents a division by zero below. A negative delta skips the arrival test and
  // moves away: from (0, 0) toward (10, 0) with -2 gives (-2, 0).
  if (dist == 0.f || (maxDistanceDelta >= 0.f && dist <= maxDistanceDelta)) return target;
  return current + diff / dist * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  const double fromSqr =
      static_cast<double>(from.x) * from.x + static_cast<double>(from.y) * from.y;
  const double toSqr = static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y;
  const double denom = std::sqrt(fromSqr * toSqr);
  // A vector this short has no usable direction, so the angle is reported as 0.
  if (denom < 1e-15) return 0.f;
  const double dot = (static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y);
  // Rounding can push the ratio just past 1 or -1, where acos returns NaN.
  const double c = std::fmax(-1.0, std::fmin(1.0, dot / denom));
  return static_cast<float>(std::acos(c) * (180.0 / std::numbers::pi));
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  const float angle = Angle(from, to);
  // Positive when `to` lies counter-clockwise of `from`: (1, 0) to (0, 1) gives 1, hence +90.
  const float cross = from.x * to.y - from.y * to.x;
  // Sign(0) is +1, so exactly opposite vectors give +180.
  const float signedAngle = angle * Mathf::Sign(cross);
  return signedAngle <= -180.f ? 180.f : signedAngle;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  // Comparing squares avoids a square root for vectors already short enough.
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
  // Expects a unit normal. Direction (1, -1) against (0, 1) has a dot of -1 and reflects to (1,
  // 1).
  return direction - 2.f * Dot(normal, direction) * normal;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 velocity = currentVelocity;
  const Vector3 result =
      Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
  // Vector3::SmoothDamp updated the local copy, so it must be copied back or the next call would
  // start from the old velocity.
  currentVelocity = velocity;
  return result;
}
