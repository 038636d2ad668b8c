/*
 * Defines the two-component float vector with its constants, small inline arithmetic and
 * declarations for the larger operations. Most functions return new values; the exceptions are the
 * compound assignments, Normalize, writes through the index operator and SmoothDamp's velocity
 * argument. Conversions from the larger vectors are implicit, which is why the binary operators
 * are declared as friends.
 */
#pragma once
// 2D vector of the engine's scripting API (float components).
#include <limits>

// Forward declarations are enough for reference parameters and keep this header free of the larger
// vector headers.
struct Vector3;
struct Vector4;

struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z (and w), as the engine's implicit conversion does.
  Vector2(const Vector3& v);  // NOLINT(google-explicit-constructor)
  Vector2(const Vector4& v);  // NOLINT(google-explicit-constructor)

  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }
  static constexpr Vector2 up() { return {0.f, 1.f}; }
  static constexpr Vector2 down() { return {0.f, -1.f}; }
  static constexpr Vector2 right() { return {1.f, 0.f}; }
  static constexpr Vector2 left() { return {-1.f, 0.f}; }

  // Out-of-range indices are logged; reads give 0, writes go nowhere.
  float operator[](int index) const;
  // Returns a reference so that v[0] = 1 writes the component itself.
  float& operator[](int index);

  float magnitude() const;
  // Cheaper than magnitude() when only comparing; compare it with a squared distance.
  float sqrMagnitude() const { return x * x + y * y; }
  // Zero when the length is 1e-5 or less.
  Vector2 normalized() const;
  // Changes this vector in place, whereas normalized() leaves it alone.
  void Normalize() { *this = normalized(); }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  // t is clamped to 0..1, so the result stays between a and b.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  // Does not pass the target with a delta of zero or more; a negative one moves away from it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Unsigned, 0..180 degrees.
  static float Angle(const Vector2& from, const Vector2& to);
  // Counter-clockwise positive, in (-180, 180].
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // Shortens v to maxLength and leaves shorter vectors as they are.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static Vector2 Min(const Vector2& a, const Vector2& b);
  static Vector2 Max(const Vector2& a, const Vector2& b);
  // A quarter turn counter-clockwise at the same length: (1, 0) becomes (0, 1).
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // `normal` must be unit length, otherwise the reflected part is scaled by its squared length.
  static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
  // currentVelocity is both read and written; keep it between calls and pass the same variable for
  // each step of one motion.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  // Hidden friends: only found for Vector2 operands, so a Vector3 never silently becomes a Vector2.
  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  // There is no zero check: dividing by 0 follows float rules and gives infinity or NaN.
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
  }
  // Exact comparison without tolerance, so values that differ by rounding are unequal and a NaN
  // component never matches.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
  Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
};
