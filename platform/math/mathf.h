#pragma once
// Scalar helpers of the engine's scripting API. Angles in degrees unless a name says radians.
#include <cmath>
#include <limits>

#include "platform/math/vector3.h"

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  // Smallest positive float, as the engine defines it (not the machine epsilon).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Clamp(float value, float min, float max);
  static int Clamp(int value, int min, int max);
  static float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to 0..1; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  // Lerp along the shorter way round (the result may leave 0..360).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static bool Approximately(float a, float b);
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring (the well-known approximation of the exponential): never
  // overshoots the target. deltaTime <= 0 leaves value and velocity unchanged.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity,
                               float smoothTime, float maxSpeed, float deltaTime);
  // Exponential approach: moves by the factor 1 - e^(-speed * dt), clamped to 0..1, so a
  // product of 0 keeps current and a very large one lands exactly on target.
  static float ExpDamp(float current, float target, float speed, float dt);
  static Vector3 ExpDamp(const Vector3& current, const Vector3& target, float speed, float dt);

  // 1 for zero and positive values, as the engine does.
  static float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
  static float Abs(float f) { return std::fabs(f); }
  // INT_MIN has no positive counterpart; it saturates to INT_MAX.
  static int Abs(int v) {
    return v >= 0 ? v
                  : (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v);
  }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  // Radians.
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the engine rounds.
  static float Round(float f);
  static int RoundToInt(float f);
  // Out-of-range results saturate at the int limits.
  static int FloorToInt(float f);
  static int CeilToInt(float f);
  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};
