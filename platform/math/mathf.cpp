/*
 * Provides clamping, interpolation, angle wrapping, damped motion and rounding. Angle functions
 * find the shorter signed difference through DeltaAngle and Repeat, then reuse the linear
 * versions, so results may leave 0..360. Nothing is stored between calls: SmoothDamp's velocity
 * belongs to the caller, who must pass the same variable each time.
 */
#include "platform/math/mathf.h"

#include <climits>

// NaN fails both tests and is returned unchanged.
float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// Also works with a > b: from 10 to 0, the value 7.5 gives 0.25.
float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself prevents overshoot; a negative maxDelta moves away from it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given: 350 towards 10 by 30 gives 10, not 370.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  // floor rounds towards minus infinity, so negatives wrap upwards: -30 with length 360 gives 330.
  double d = static_cast<double>(t) - std::floor(static_cast<double>(t) / length) * length;
  float r = static_cast<float>(d);
  // Rounding can land exactly on length (a tiny negative t); that is 0 again.
  if (r >= length) r = 0.f;
  return Clamp(r, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
  // One cycle is twice the length: 5 with length 3 gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance is relative; the Epsilon term keeps it above zero so that two zeros match under
  // the strict comparison.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling exp.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance still to cover is how maxSpeed takes effect.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Arrived or passed it: stop exactly on the target.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace {
float ExpDampFactor(float speed, float dt) {
  return Mathf::Clamp01(static_cast<float>(1.0 - std::exp(-static_cast<double>(speed) * dt)));
}
}  // namespace

float Mathf::ExpDamp(float current, float target, float speed, float dt) {
  const float f = ExpDampFactor(speed, dt);
  // In float arithmetic current + (target - current) may miss target slightly.
  if (f >= 1.f) return target;
  return current + (target - current) * f;
}

Vector3 Mathf::ExpDamp(const Vector3& current, const Vector3& target, float speed, float dt) {
  const float f = ExpDampFactor(speed, dt);
  if (f >= 1.f) return target;
  return current + (target - current) * f;
}

namespace {
double RoundHalfEven(double v) {
  // 2.5 becomes 3, is odd, and drops to 2; -1.5 becomes -1 and drops to -2.
  double r = std::floor(v + 0.5);
  // Exactly halfway and rounded up to an odd neighbour: take the even one below.
  if (r - v == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
  return r;
}

int SaturateToInt(double v) {
  // Casting NaN or an out-of-range double to int is undefined, so these tests must precede the
  // cast.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}
}  // namespace

float Mathf::Round(float f) {
  if (!std::isfinite(f)) return f;
  return static_cast<float>(RoundHalfEven(f));
}

int Mathf::RoundToInt(float f) {
  return SaturateToInt(RoundHalfEven(f));
}
int Mathf::FloorToInt(float f) {
  return SaturateToInt(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
  return SaturateToInt(std::ceil(static_cast<double>(f)));
}
