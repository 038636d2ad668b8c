#pragma once
// Rotations. Euler angles are in degrees, applied Z, then X, then Y (roll, pitch, yaw):
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
#include "platform/math/vector3.h"

struct Quaternion {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 1.f;

  // Identity by default, so a forgotten initialisation still rotates nothing.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.f, 0.f, 0.f, 1.f}; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each angle in [0, 360). x lies in [0, 90] or [270, 360): a pitch past vertical reads back
  // as 180 - x with yaw and roll turned by 180. At the poles the roll is folded into the yaw.
  Vector3 eulerAngles() const;
  void eulerAngles(const Vector3& euler) { *this = Euler(euler); }

  // A unit quaternion; a zero one becomes identity.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }
  static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
  static Quaternion Inverse(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees between two orientations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // A zero axis gives identity.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // angle in degrees, 0..360; the axis of identity is (1, 0, 0).
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // Rotation whose forward is `forward` and whose up leans to `upwards`. A zero forward gives
  // identity; a forward parallel to `upwards` gives the shortest turn from +Z to it.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  // Heading-only look from `from` to `to`: the direction is flattened onto the ground plane
  // first. When nothing is left (`to` straight above or below `from`, or the same point) the
  // result is `fallback`, usually the current rotation, so the facing stays as it was.
  static Quaternion LookRotationYaw(const Vector3& from, const Vector3& to,
                                    const Quaternion& fallback);
  // Shortest turn taking `from` to `to`; identity for a zero vector.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalized linear interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns `from` toward `to` by at most maxDegreesDelta (a negative delta turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);

  // Composition: (a * b) * v == a * (b * v).
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  // Rotates v (q is taken to be unit length).
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  // Same orientation within about 0.16 degrees, as the engine compares rotations. q and -q,
  // which are the same orientation, still compare different, like the engine.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }
  friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
  Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
};
