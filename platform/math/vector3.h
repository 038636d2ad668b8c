#pragma once
// 3D vector of the engine's scripting API: left-handed, Y up, +Z forward, +X right.
#include <limits>

#include "platform/math/vector2.h"

struct Vector4;

struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Implicit like the engine's: a Vector2 gets z = 0, a Vector4 loses w.
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor)
  Vector3(const Vector4& v);                               // NOLINT(google-explicit-constructor)

  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
  static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }
  static constexpr Vector3 back() { return {0.f, 0.f, -1.f}; }
  static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
  static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
  static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
  static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }
  static constexpr Vector3 positiveInfinity() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
  }
  static constexpr Vector3 negativeInfinity() { return -positiveInfinity(); }

  // Out-of-range indices are logged; reads give 0, writes go nowhere.
  float operator[](int index) const;
  float& operator[](int index);

  float magnitude() const;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero when the length is 1e-5 or less.
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  void Set(float x_, float y_, float z_) { x = x_, y = y_, z = z_; }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  // t clamped to 0..1.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Component-wise product.
  static Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Unsigned, 0..180 degrees; 0 when either vector is (near) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Sign from the axis, in (-180, 180]: exactly opposite vectors give 180, never -180.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  // Critically damped spring toward target (the engine's SmoothDamp on the whole vector): never
  // overshoots. maxSpeed may be Mathf::Infinity. deltaTime <= 0 leaves everything unchanged.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  // Hidden friends: only found for Vector3 operands, so no silent Vector2 round trip.
  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
  }
  friend constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
  }
  friend constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
  }
  // Exact comparison (tests that need a tolerance compare with their own epsilon).
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
};
