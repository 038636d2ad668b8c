/*
 * Value type of four floats with component-wise arithmetic, exact comparison and implicit widening
 * from the smaller vectors. The constexpr operators return new values, and the compound
 * assignments are built on them.
 */
#pragma once
// 4D vector (shader parameters, colours as vectors).
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

struct Vector4 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 0.f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w keeps its member initialiser, 0.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit like the engine's; missing components are 0.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}          // NOLINT

  static constexpr Vector4 zero() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Vector4 one() { return {1.f, 1.f, 1.f, 1.f}; }

  // Out-of-range indices are logged; reads give 0, writes go nowhere.
  float operator[](int index) const;
  // For a bad index the reference is to a scratch float, so a stray write cannot touch a
  // component.
  float& operator[](int index);

  float magnitude() const;
  // Summed in float, unlike magnitude(), so components around 1e20 overflow to infinity here while
  // magnitude() stays finite.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Zero when the length is 1e-5 or less.
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  static float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b);
  // t clamped to 0..1.
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
  static Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Min(const Vector4& a, const Vector4& b);
  static Vector4 Max(const Vector4& a, const Vector4& b);

  // Vector3 and Vector4 convert implicitly to each other, so adding one to the other is ambiguous;
  // convert one side explicitly first.
  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return a * d; }
  // No check for d = 0: components become infinite or NaN.
  friend constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
  }
  // Exact, with no tolerance; a NaN component makes a vector unequal even to itself.
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
  // The sum is complete before it is assigned, so o may be *this.
  Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  Vector4& operator*=(float d) { return *this = *this * d; }
  Vector4& operator/=(float d) { return *this = *this / d; }
};
