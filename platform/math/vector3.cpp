/*
 * Implements the Vector3 operations, with lengths, dot products and angles computed in double
 * through two local helpers and narrowed on return. Degenerate input such as zero-length vectors
 * gets a fixed answer before any division that depends on it. SignedAngle builds on Angle,
 * ProjectOnPlane on Project, and Lerp on LerpUnclamped. SmoothDamp is the one operation that
 * carries state between calls, held by the caller in currentVelocity.
 */
#include "platform/math/vector3.h"

#include <cmath>
#include <numbers>

#include "platform/math/mathf.h"
#include "platform/math/vector4.h"
#include "platform/math/vector_index.h"

namespace {
double Length(const Vector3& v) {
  // In float, a component of 1e-25 would square to zero and one of 1e20 to infinity; double holds
  // both.
  return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                   static_cast<double>(v.z) * v.z);
}

double DotD(const Vector3& a, const Vector3& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
         static_cast<double>(a.z) * b.z;
}
}  // namespace

Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

float Vector3::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      math_detail::BadIndex("Vector3", index);
      return 0.f;
  }
}

float& Vector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      return math_detail::BadIndex("Vector3", index);
  }
}

float Vector3::magnitude() const {
  return static_cast<float>(Length(*this));
}

Vector3 Vector3::normalized() const {
  // In double, so a float length of exactly 1e-5 compares as itself.
  const double mag = Length(*this);
  // Anything this short has no dependable direction, so callers get zero and can test for it.
  if (mag <= static_cast<double>(1e-5f)) return zero();
  return {static_cast<float>(x / mag), static_cast<float>(y / mag), static_cast<float>(z / mag)};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
  return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  const Vector3 diff = target - current;
  const double dist = Length(diff);
  // A zero distance would make the division below fail. The sign test lets a negative delta
  // through, so it moves away from the target instead of arriving.
  if (dist == 0.0 || (maxDistanceDelta >= 0.f && dist <= maxDistanceDelta)) return target;
  const double k = maxDistanceDelta / dist;
  return {static_cast<float>(current.x + diff.x * k), static_cast<float>(current.y + diff.y * k),
          static_cast<float>(current.z + diff.z * k)};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // One square root of the product, so parallel vectors give exactly 1 below.
  const double denom = std::sqrt(DotD(from, from) * DotD(to, to));
  // With a zero or tiny vector the angle is undefined and reported as 0.
  if (denom < 1e-15) return 0.f;
  const double c = std::fmax(-1.0, std::fmin(1.0, DotD(from, to) / denom));
  return static_cast<float>(std::acos(c) * (180.0 / std::numbers::pi));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  // Only the sign of this value is used, so the length of axis does not matter. Swapping from and
  // to flips it.
  const double side = DotD(axis, Cross(from, to));
  // A zero side (opposite or equal vectors) counts as positive, so 180 stays 180.
  const float signedAngle = side < 0.0 ? -angle : angle;
  // The range is (-180, 180], so -180 is reported as 180.
  return signedAngle <= -180.f ? 180.f : signedAngle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const double sqrMag = DotD(onNormal, onNormal);
  if (sqrMag < static_cast<double>(Mathf::Epsilon)) return zero();
  // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
  // 0) gives k = 6 / 4 = 1.5 and the result (3, 0, 0).
  const double k = DotD(v, onNormal) / sqrMag;
  return {static_cast<float>(onNormal.x * k), static_cast<float>(onNormal.y * k),
          static_cast<float>(onNormal.z * k)};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // Project gives zero for a near-zero normal, so v then comes back unchanged.
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  // Unlike Project, this does not divide by the normal's length, so a unit normal is required.
  return direction - 2.f * Dot(normal, direction) * normal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const double mag = Length(v);
  // The second test matters for a negative maxLength, where a zero vector would pass the first and
  // be divided by zero.
  if (mag > maxLength && mag > 0.0) {
    const double k = maxLength / mag;
    return {static_cast<float>(v.x * k), static_cast<float>(v.y * k), static_cast<float>(v.z * k)};
  }
  return v;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN also returns early. The velocity is left untouched.
  if (!(deltaTime > 0.f)) return current;
  // The floor keeps the division for omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // motion grow. At x = 1 it gives 1 / 2.715, about 0.368.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  const Vector3 originalTarget = target;
  // Limits speed by limiting the gap: a maxSpeed of 10 with a smoothTime of 0.5 acts on at most 5
  // units of distance.
  const float maxChange = maxSpeed * smoothTime;
  const double changeLength = Length(change);
  if (changeLength > maxChange) change = change * static_cast<float>(maxChange / changeLength);
  // The motion is eased toward this nearer point, while the true target is kept for the overshoot
  // test.
  const Vector3 clampedTarget = current - change;

  // Must be computed before the next line replaces currentVelocity, because both the new velocity
  // and the position depend on the old one.
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Passed the target: stop exactly on it.
  if (DotD(originalTarget - current, output - originalTarget) > 0.0) {
    output = originalTarget;
    // Leftover velocity would carry the next call past the target again.
    currentVelocity = zero();
  }
  return output;
}
