/*
 * Pins the numeric conventions of vectors and scalar helpers: where a length counts as zero, which
 * end of an angle range is included, how halves round, and what zero lengths, zero time steps and
 * out-of-range input produce. Most tests call a static function and compare with a hand-worked
 * value. The damping tests are stateful instead: they feed each result and the velocity back into
 * the next call, as a frame loop would.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/math/vector.h"

namespace {
::testing::AssertionResult Vector3Approx(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// The limit itself counts as zero: 1e-5 gives the zero vector, while 1.1e-5 already gives a full
// unit vector. Callers can test for zero instead of meeting NaN from a division by a tiny length.
TEST(MathVector, NormalizeTreatsLengthUpTo1em5AsZero) {
  EXPECT_EQ(Vector3(1e-5f, 0.f, 0.f).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(0.f, -1e-5f, 0.f).normalized(), Vector3::zero());
  EXPECT_TRUE(Vector3Approx(Vector3(1.1e-5f, 0.f, 0.f).normalized(), Vector3::right()));
  EXPECT_TRUE(Vector3Approx(Vector3(0.f, 0.f, -1.1e-5f).normalized(), Vector3::back()));
  EXPECT_EQ(Vector2(1e-5f, 0.f).normalized(), Vector2::zero());
  EXPECT_FLOAT_EQ(Vector3(3.f, 0.f, 4.f).normalized().magnitude(), 1.f);

  Vector3 v(0.f, 2.f, 0.f);
  v.Normalize();
  EXPECT_EQ(v, Vector3::up());
}

struct SignedAngleCase {
  Vector3 from, to;
  float expected;
};

TEST(MathVector, SignedAngleLiesInMinus180Exclusive180Inclusive) {
  const Vector3 up = Vector3::up();
  // The near-opposite pairs sit on both sides of the seam: a sideways offset of 0.001 is
  // atan(0.001) = 0.0573 degrees, so the angle is 180 - 0.0573 = 179.9427 with the sign of the
  // side.
  const SignedAngleCase cases[] = {
      {Vector3::forward(), Vector3::forward(), 0.f},
      {Vector3::forward(), Vector3::right(), 90.f},  // clockwise seen from above: +
      {Vector3::forward(), Vector3::left(), -90.f},
      {Vector3::forward(), Vector3::back(), 180.f},  // exactly opposite stays +180
      {Vector3::right(), Vector3::left(), 180.f},
      {Vector3::forward(), Vector3(-1e-3f, 0.f, -1.f), -179.94270f},
      {Vector3::forward(), Vector3(1e-3f, 0.f, -1.f), 179.94270f},
      {Vector3::forward(), Vector3::zero(), 0.f},
  };
  for (const auto& c : cases) {
    const float a = Vector3::SignedAngle(c.from, c.to, up);
    EXPECT_NEAR(a, c.expected, 1e-3f) << c.to.x << "," << c.to.z;
    // Strictly greater: -180 and +180 are the same turn, and just the positive one may be
    // returned.
    EXPECT_GT(a, -180.f);
    EXPECT_LE(a, 180.f);
  }
  EXPECT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::back(), up), 180.f);
  // For opposite vectors the cross product is zero and names no side, so flipping the axis must
  // not flip the sign.
  EXPECT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::back(), -up), 180.f);
  EXPECT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::left()), 180.f);
  // In 2D a turn from right to up, counter-clockwise, is positive.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.f, 1e-4f);
}

TEST(MathVector, AngleIsUnsignedAndZeroForZeroVectors) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::left()), 90.f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up(), Vector3::down()), 180.f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1.f, 1.f, 0.f), Vector3::right()), 45.f);
  // Rounding can push the cosine of two equal vectors slightly above 1, where acos gives NaN; the
  // result must be exactly 0.
  EXPECT_EQ(Vector3::Angle(Vector3(5.f, 5.f, 5.f), Vector3(5.f, 5.f, 5.f)), 0.f);
  // A zero vector has no direction, and the angle is defined as 0 instead of 0 / 0.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.f);
}

TEST(MathVector, MoveTowardsAndClampMagnitudeStopAtTheLimit) {
  const Vector3 from(0.f, 0.f, 0.f);
  const Vector3 to(0.f, 0.f, 10.f);
  EXPECT_EQ(Vector3::MoveTowards(from, to, 3.f), Vector3(0.f, 0.f, 3.f));
  EXPECT_EQ(Vector3::MoveTowards(from, to, 10.f), to);
  // A step longer than the distance returns the target itself, so nothing swings past it.
  EXPECT_EQ(Vector3::MoveTowards(from, to, 50.f), to);
  // The distance is 0, so there is no direction to divide out.
  EXPECT_EQ(Vector3::MoveTowards(to, to, 1.f), to);
  // The length is 5, so limiting it to 1 scales each component by 1/5. With the limit of 6 below,
  // the vector is left alone.
  EXPECT_TRUE(Vector3Approx(Vector3::ClampMagnitude(Vector3(3.f, 0.f, 4.f), 1.f),
                            Vector3(0.6f, 0.f, 0.8f)));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3.f, 0.f, 4.f), 6.f), Vector3(3.f, 0.f, 4.f));
}

TEST(MathVector, ProjectionsAndLerp) {
  const Vector3 v(2.f, 3.f, 4.f);
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up()), Vector3(2.f, 0.f, 4.f));
  // The axis need not be unit length: dot 6 over squared length 4 is 1.5, times 2 gives y = 3. A
  // zero axis would divide by zero, hence the next check.
  EXPECT_EQ(Vector3::Project(v, Vector3(0.f, 2.f, 0.f)), Vector3(0.f, 3.f, 0.f));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), v, 2.f), v);
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), v, -1.f), Vector3::zero());
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), v, 2.f), v * 2.f);
  // The order matters: up x forward is right, and swapping the operands gives left.
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Scale(v, Vector3(1.f, 0.f, -1.f)), Vector3(2.f, 0.f, -4.f));
}

TEST(MathVector, ConversionsDropAndFillComponents) {
  // The conversions are implicit. Going down drops z without a warning, and going up fills the new
  // components with 0.
  const Vector2 flat = Vector3(1.f, 2.f, 3.f);
  EXPECT_EQ(flat, Vector2(1.f, 2.f));
  const Vector3 raised = Vector2(4.f, 5.f);
  EXPECT_EQ(raised, Vector3(4.f, 5.f, 0.f));
  const Vector4 wide = Vector3(1.f, 2.f, 3.f);
  EXPECT_EQ(wide, Vector4(1.f, 2.f, 3.f, 0.f));
}

TEST(MathVector, BadIndexIsLoggedNotFatal) {
  LogCapture cap;
  Vector3 v(1.f, 2.f, 3.f);
  EXPECT_EQ(v[2], 3.f);
  // A read past the end yields 0 and a write to a bad index leaves all three components as they
  // were; each logs once, which makes the count of 2.
  EXPECT_EQ(v[3], 0.f);
  v[-1] = 9.f;
  EXPECT_EQ(v, Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(cap.Count("Vector3 index out of range"), 2u);
}

// Drives SmoothDamp like a frame loop and checks it settles on the target from one side only.
TEST(MathVector, SmoothDampConvergesWithoutOvershoot) {
  // The steps run from smooth frames to a whole second, over three times the smoothing time of
  // 0.3, where a plain spring step would shoot past the target.
  const float dts[] = {1.f / 60.f, 1.f / 30.f, 0.25f, 1.f};
  for (float dt : dts) {
    float value = 0.f;
    // The velocity is carried from call to call by reference; resetting it inside the loop would
    // restart the easing each frame.
    float velocity = 0.f;
    Vector3 pos;
    Vector3 vel;
    const Vector3 target(10.f, -5.f, 2.f);
    // The step count covers 10 seconds whatever dt is, for example 40 steps of 0.25.
    for (int i = 0; i < static_cast<int>(10.f / dt); ++i) {
      value = Mathf::SmoothDamp(value, 10.f, velocity, 0.3f, Mathf::Infinity, dt);
      ASSERT_LE(value, 10.f) << "dt " << dt;
      pos = Vector3::SmoothDamp(pos, target, vel, 0.3f, Mathf::Infinity, dt);
      // x rises to 10 and y falls to -5, so overshoot means above for one and below for the other.
      ASSERT_LE(pos.x, 10.f) << "dt " << dt;
      ASSERT_GE(pos.y, -5.f) << "dt " << dt;
    }
    EXPECT_NEAR(value, 10.f, 1e-3f) << "dt " << dt;
    EXPECT_TRUE(Vector3Approx(pos, target, 1e-3f)) << "dt " << dt;
  }
}

TEST(MathVector, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
  float velocity = 0.f;
  float value = 0.f;
  for (int i = 0; i < 60; ++i) {
    const float next = Mathf::SmoothDamp(value, 100.f, velocity, 0.1f, 2.f, 1.f / 60.f);
    // At most 2 units per second over 1/60 s is about 0.033 a frame, however far away the target
    // is.
    EXPECT_LE(next - value, 2.f / 60.f + 1e-4f);
    value = next;
  }
  // No time passes: nothing moves, and no division by the zero step.
  float v2 = 0.f;
  EXPECT_EQ(Mathf::SmoothDamp(5.f, 5.f, v2, 0.1f, Mathf::Infinity, 0.f), 5.f);
  EXPECT_EQ(v2, 0.f);
  Vector3 vel(1.f, 0.f, 0.f);
  // Velocity worked out as distance over time would be 0 / 0 here. A NaN left in vel would spread
  // into every later call that reuses it.
  EXPECT_EQ(Vector3::SmoothDamp(Vector3::one(), Vector3::one(), vel, 0.1f, Mathf::Infinity, 0.f),
            Vector3::one());
  EXPECT_FALSE(std::isnan(vel.x));
}

TEST(MathVector, ExpDampMovesByOneMinusExpOfSpeedTimesDt) {
  // The fraction covered is 1 - exp(-2 * 0.5) = 0.632. Because it depends on speed times time, two
  // half steps end where one whole step does.
  EXPECT_NEAR(Mathf::ExpDamp(0.f, 1.f, 2.f, 0.5f), 0.6321206f, 1e-6f);
  EXPECT_EQ(Mathf::ExpDamp(3.f, 10.f, 0.f, 0.5f), 3.f);
  EXPECT_EQ(Mathf::ExpDamp(3.f, 10.f, 5.f, 0.f), 3.f);
  // The fraction rounds to 1 here, and from + (to - from) in floats can miss the target by a
  // rounding; the result must equal it.
  EXPECT_EQ(Mathf::ExpDamp(0.1f, 12345.678f, 1e6f, 1.f), 12345.678f);  // lands exactly
  // A negative speed would make the fraction 1 - exp(5), about -147, and throw the value
  // backwards, so it is held at 0.
  EXPECT_EQ(Mathf::ExpDamp(3.f, 10.f, -5.f, 1.f), 3.f);                // never moves away
  const Vector3 v = Mathf::ExpDamp(Vector3::zero(), Vector3(1.f, -2.f, 4.f), 2.f, 0.5f);
  EXPECT_TRUE(Vector3Approx(v, Vector3(0.6321206f, -1.2642411f, 2.5284822f)));
}

TEST(Mathf, RoundingFollowsTheEngine) {
  struct Case {
    float in;
    int round, floor, ceil;
  };
  // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. 1e10 doesn't fit in an int,
  // where a plain cast is undefined, so it saturates at INT_MAX.
  const Case cases[] = {
      {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},
      {-0.5f, 0, -1, 0},  {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2},
      {2.4f, 2, 2, 3},    {2.6f, 3, 2, 3},     {1e10f, INT_MAX, INT_MAX, INT_MAX},
      {-7.f, -7, -7, -7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
  EXPECT_EQ(Mathf::Round(3.5f), 4.f);
  EXPECT_EQ(Mathf::Round(-3.5f), -4.f);
}

TEST(Mathf, SignClampAndInverseLerp) {
  // Zero counts as positive, negative zero included, so the result is never 0 and can be used as a
  // factor.
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-3.f), -1.f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.f), 0.f);
  EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 9.f), 1.f);
  // Equal bounds give 0 instead of 0 / 0.
  EXPECT_EQ(Mathf::InverseLerp(2.f, 2.f, 2.f), 0.f);
  EXPECT_EQ(Mathf::Lerp(0.f, 10.f, 1.5f), 10.f);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
}

TEST(Mathf, AnglesWrapTheShortWay) {
  struct Case {
    float current, target, delta;
  };
  // Differences land in (-180, 180]: 350 - 10 = 340 becomes -20, and a half turn is +180 from
  // either side.
  const Case cases[] = {
      {0.f, 90.f, 90.f},   {350.f, 10.f, 20.f},  {10.f, 350.f, -20.f},
      {0.f, 180.f, 180.f}, {180.f, 0.f, 180.f},  {0.f, -180.f, 180.f},
      {0.f, 540.f, 180.f}, {-90.f, 90.f, 180.f}, {45.f, 45.f, 0.f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
        << c.current << " -> " << c.target;
  }
  // The start is advanced by half of +20 and not wrapped, so the result is 360 and not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f, 1e-4f);
  // The 30 degree step covers the remaining 20, so the target comes back as given, 10 and not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 30.f), 10.f);
  EXPECT_NEAR(Mathf::Repeat(-30.f, 360.f), 330.f, 1e-4f);
  EXPECT_EQ(Mathf::Repeat(720.f, 360.f), 0.f);
  // -1e-7 + 360 rounds to 360 in a float, so the result needs holding below the length.
  EXPECT_LT(Mathf::Repeat(-1e-7f, 360.f), 360.f);
  EXPECT_NEAR(Mathf::PingPong(3.f, 2.f), 1.f, 1e-6f);
  // With length 2 the value repeats every 4: 5 wraps to 1 on the way up, while 3 above is 1 on the
  // way down.
  EXPECT_NEAR(Mathf::PingPong(5.f, 2.f), 1.f, 1e-6f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, 10.f, 4.f), 4.f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, -10.f, 40.f), -10.f);
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.5f), 5.f);
}
}  // namespace
