/*
 * Checks rotation construction, composition and interpolation by turning known vectors and by
 * comparing orientations, seldom by looking at raw components. A quaternion and its negation
 * describe the same orientation, so the comparisons go through the SameRotation helper, which
 * measures the angle between two rotations, while rotated vectors and Euler triples go through
 * Vector3Approx. Inputs are in degrees. The tests share no state, and much of their weight lies on
 * degenerate input: zero vectors, parallel axes, exactly opposite directions and straight-up
 * views.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.h"

namespace {
::testing::AssertionResult Vector3Approx(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  // Each component is held to eps by itself, so two vectors may be a little further apart than eps
  // overall. A NaN component fails, because every comparison with NaN is false.
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same orientation within `degrees`, whichever sign the quaternions carry.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                        float degrees = 0.01f) {
  // Angle gives degrees. A NaN angle is not <= degrees, so it falls through to the failure below
  // instead of passing.
  const float angle = Quaternion::Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// One Euler triple fed in, and the triple that must come back out, both as x, y, z degrees.
struct EulerCase {
  Vector3 in;
  Vector3 readBack;
};

TEST(MathQuaternion, EulerReadsBackInZeroTo360) {
  // Negative input comes back with 360 added: -30, -90, -10 reads 330, 270, 350. At the two poles
  // yaw and roll turn about the same line, so they merge: at +90 pitch the yaw reads 30 - 10 = 20,
  // at -90 it reads 30 + 10 = 40, and roll reads 0.
  const EulerCase cases[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
      {{30.f, 45.f, 60.f}, {30.f, 45.f, 60.f}},
      {{0.f, -90.f, 0.f}, {0.f, 270.f, 0.f}},
      {{-30.f, -90.f, -10.f}, {330.f, 270.f, 350.f}},
      {{-45.f, 0.f, 0.f}, {315.f, 0.f, 0.f}},
      {{0.f, 720.f + 15.f, 0.f}, {0.f, 15.f, 0.f}},
      // Past vertical: x folds back to 180 - x, yaw and roll turn half way round.
      {{100.f, 0.f, 0.f}, {80.f, 180.f, 180.f}},
      {{100.f, 20.f, 0.f}, {80.f, 200.f, 180.f}},
      {{180.f, 0.f, 0.f}, {0.f, 180.f, 180.f}},
      {{-100.f, 0.f, 0.f}, {280.f, 180.f, 180.f}},
      // Straight up or down: the roll is folded into the yaw.
      {{90.f, 30.f, 0.f}, {90.f, 30.f, 0.f}},
      {{90.f, 30.f, 10.f}, {90.f, 20.f, 0.f}},
      {{-90.f, 30.f, 10.f}, {270.f, 40.f, 0.f}},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 e = q.eulerAngles();
    // The tolerance is wider than the helper's default because these are degrees in the hundreds,
    // not unit-length components. The comparison doesn't wrap: 359.999 read back for an expected 0
    // fails.
    EXPECT_TRUE(Vector3Approx(e, c.readBack, 2e-3f)) << c.in.x << "," << c.in.y << "," << c.in.z;
    for (float a : {e.x, e.y, e.z}) {
      // The range is half open, so a full turn has to read as 0 and never as 360.
      EXPECT_GE(a, 0.f);
      EXPECT_LT(a, 360.f);
    }
    // Pitch stays within a quarter turn of level: 0 to 90 looking down, 270 to 360 looking up.
    // Anything between belongs to the folded form, as 100 becomes 80 with yaw and roll turned by
    // 180.
    EXPECT_TRUE(e.x <= 90.f || e.x >= 270.f) << e.x;
    // Whatever the angles read, they describe the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
  }
}

// In a product the right-hand factor acts first, so yaw * pitch * roll rolls about z, then pitches
// about x, then yaws about y. Three unequal, non-zero angles are used so that a different order
// gives a different rotation.
TEST(MathQuaternion, EulerAppliesRollThenPitchThenYaw) {
  const float x = 25.f, y = -70.f, z = 40.f;
  const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) *
                              Quaternion::AngleAxis(x, Vector3::right()) *
                              Quaternion::AngleAxis(z, Vector3::forward());
  EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed));
  // Euler(v) and Euler(x, y, z) agree.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(x, y, z)), composed));
}

// Pins the sign of each axis. A flipped handedness would still pass the round-trip tests above,
// since Euler and eulerAngles could be wrong in the same way; here the turned vector gives it
// away.
TEST(MathQuaternion, RotatesAxesLeftHanded) {
  struct Case {
    Vector3 euler, in, out;
  };
  const Case cases[] = {
      {{0.f, 90.f, 0.f}, Vector3::forward(), Vector3::right()},  // yaw right
      {{0.f, -90.f, 0.f}, Vector3::forward(), Vector3::left()},
      {{90.f, 0.f, 0.f}, Vector3::forward(), Vector3::down()},  // pitch down
      {{0.f, 0.f, 90.f}, Vector3::right(), Vector3::up()},      // roll
      {{0.f, 180.f, 0.f}, Vector3::right(), Vector3::left()},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Vector3Approx(Quaternion::Euler(c.euler) * c.in, c.out))
        << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  EXPECT_EQ(Quaternion::identity() * Vector3(1.f, 2.f, 3.f), Vector3(1.f, 2.f, 3.f));
  // A default-constructed quaternion has to turn nothing, so code may declare one and use it
  // before assigning.
  EXPECT_TRUE(SameRotation(Quaternion(), Quaternion::identity()));
}

TEST(MathQuaternion, InverseUndoesAndComposesInOrder) {
  const Quaternion a = Quaternion::Euler(10.f, 20.f, 30.f);
  const Quaternion b = Quaternion::Euler(-40.f, 75.f, 5.f);
  const Vector3 v(1.f, -2.f, 0.5f);
  // The vector is turned by a and then turned back, which fails if Inverse negates the wrong
  // components.
  EXPECT_TRUE(Vector3Approx(Quaternion::Inverse(a) * (a * v), v));
  // Multiplying the rotations first must equal applying b to the vector and then a. The two are
  // not coaxial, so a swapped product would show.
  EXPECT_TRUE(Vector3Approx((a * b) * v, a * (b * v)));
  EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
}

TEST(MathQuaternion, AngleAxisAndBack) {
  float angle = 0.f;
  Vector3 axis;
  // The axis has length 2 on purpose: AngleAxis must normalize it, or the angle and axis read back
  // would be off.
  Quaternion::AngleAxis(120.f, Vector3(0.f, 2.f, 0.f)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.f, 1e-3f);
  EXPECT_TRUE(Vector3Approx(axis, Vector3::up()));
  // Identity has no axis of its own. The result is angle 0 with the right axis, so a caller still
  // gets a unit vector and no division by the zero sine.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.f);
  EXPECT_EQ(axis, Vector3::right());
  // A zero axis gives no direction to turn about, so the 30 degrees are dropped.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30.f, Vector3::zero()), Quaternion::identity()));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.f, 90.f, 0.f)), 90.f,
              1e-3f);
  // q and -q are one orientation: 0 degrees apart.
  const Quaternion q = Quaternion::Euler(0.f, 90.f, 0.f);
  // The check is for exactly 0. The dot product of q and -q is about -1, so its sign has to be
  // ignored before the angle is taken; otherwise this would read 360.
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.f);
}

TEST(MathQuaternion, LookRotationFacesForwardWithUpKeptUp) {
  // Most of these are not unit length and some point up or down, so normalizing and pitching are
  // both exercised.
  const Vector3 dirs[] = {Vector3::forward(), Vector3::right(), Vector3(1.f, 0.f, 1.f),
                          Vector3(0.f, 1.f, 1.f), Vector3(-3.f, -1.f, -2.f)};
  for (const Vector3& d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Vector3Approx(q * Vector3::forward(), d.normalized())) << d.x << "," << d.z;
    // No roll: the rotated right axis stays level.
    EXPECT_NEAR((q * Vector3::right()).y, 0.f, 1e-5f);
    // A level right axis alone would also allow an upside-down result; a positive y on the up axis
    // excludes it.
    EXPECT_GT((q * Vector3::up()).y, 0.f);
  }
  EXPECT_TRUE(Vector3Approx(Quaternion::LookRotation(Vector3::right()).eulerAngles(),
                            Vector3(0.f, 90.f, 0.f)));
}

TEST(MathQuaternion, LookRotationDegenerateInputsStayValid) {
  // Zero has no direction to face, so the answer is identity.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // Forward parallel to up: still a unit rotation that faces the requested way.
  for (const Vector3& d : {Vector3::up(), Vector3::down(), Vector3(0.f, 5.f, 0.f)}) {
    // With forward along up their cross product is zero, so no right axis can be derived from the
    // pair and another has to be chosen. The dot product checks that the result is still unit
    // length, and a NaN would fail it too.
    const Quaternion q = Quaternion::LookRotation(d, Vector3::up());
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
    EXPECT_TRUE(Vector3Approx(q * Vector3::forward(), d.normalized())) << d.y;
  }
  // Positive pitch turns the view down, so looking straight up is -90, which reads back as 270.
  EXPECT_TRUE(Vector3Approx(Quaternion::LookRotation(Vector3::up()).eulerAngles(),
                            Vector3(270.f, 0.f, 0.f)));
  // A zero up vector fails in the same way as a parallel one, yet the requested forward must still
  // be honoured.
  const Quaternion zeroUp = Quaternion::LookRotation(Vector3::right(), Vector3::zero());
  EXPECT_TRUE(Vector3Approx(zeroUp * Vector3::forward(), Vector3::right()));
}

// Heading-only facing: flatten the direction, keep the old facing when nothing is left.
TEST(MathQuaternion, YawOnlyLookIgnoresHeightAndKeepsFacingStraightAbove) {
  const Vector3 from(1.f, 0.f, 1.f);
  const Quaternion level = Quaternion::LookRotation(Vector3(0.f, 0.f, 1.f));
  // The offset from (1, 0, 1) to (1, 1, 2) is (0, 1, 1); with its height removed it is (0, 0, 1),
  // the same as for the level target on the next line.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotationYaw(from, Vector3(1.f, 1.f, 2.f), {}), level));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotationYaw(from, Vector3(1.f, 0.f, 2.f), {}), level));
  // The offset (3, -7, 0) flattens to (3, 0, 0), which is a yaw of 90 whatever the drop.
  const Quaternion yaw = Quaternion::LookRotationYaw(from, Vector3(4.f, -7.f, 1.f), {});
  EXPECT_TRUE(Vector3Approx(yaw.eulerAngles(), Vector3(0.f, 90.f, 0.f)));

  // A yaw of 123 can't be mistaken for identity, so the checks below show that the passed facing
  // itself comes back. The offset (0, 9, 0) flattens to zero, as does a target equal to the start.
  const Quaternion facing = Quaternion::Euler(0.f, 123.f, 0.f);
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotationYaw(from, Vector3(1.f, 9.f, 1.f), facing), facing));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotationYaw(from, from, facing), facing));
  // The flattened direction itself, straight above: LookRotation of zero is identity.
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::ProjectOnPlane(Vector3::up(), Vector3::up())),
                   Quaternion::identity()));
}

TEST(MathQuaternion, FromToRotationTurnsTheShortestWay) {
  struct Case {
    Vector3 from, to;
  };
  // Lengths differ within a pair on purpose: only directions count, which is why both sides are
  // normalized in the check.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {Vector3(1.f, 2.f, 3.f), Vector3(-2.f, 0.5f, 1.f)},
      {Vector3::forward(), Vector3::back()},  // opposite: any half turn will do
      {Vector3::right(), Vector3::left()},    {Vector3::up(), Vector3::up()},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Vector3Approx(q * c.from.normalized(), c.to.normalized()));
    // Many rotations carry one vector onto another, with extra twist about the target. Requiring
    // the turn to equal the angle between the vectors admits just the shortest one.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()),
                           Quaternion::identity()));
}

TEST(MathQuaternion, SlerpGoesHalfwayAlongTheShorterArc) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0.f, 90.f, 0.f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.f, 45.f, 0.f)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.f), b));  // clamped
  // Without the clamp, t = 2 goes twice the arc: 2 * 90 = 180 degrees of yaw.
  EXPECT_TRUE(
      SameRotation(Quaternion::SlerpUnclamped(a, b, 2.f), Quaternion::Euler(0.f, 180.f, 0.f)));
  // The same target written as -q still takes the short way.
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0.f, 45.f, 0.f)));
  // At 0.5 a normalized straight blend lands on the middle of the arc, so Lerp can be held to the
  // same answer as Slerp; at other values of t they would differ.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0.f, 45.f, 0.f)));
  // 350 -> 10 degrees of yaw passes through 0, not 180.
  const Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0.f, 350.f, 0.f),
                                           Quaternion::Euler(0.f, 10.f, 0.f), 0.5f);
  EXPECT_TRUE(SameRotation(mid, Quaternion::identity()));
}

TEST(MathQuaternion, RotateTowardsStepsAndStops) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0.f, 90.f, 0.f);
  // The last argument is the largest step in degrees: 30 of the 90 are covered here, and 500 below
  // stops at the target.
  EXPECT_TRUE(
      SameRotation(Quaternion::RotateTowards(a, b, 30.f), Quaternion::Euler(0.f, 30.f, 0.f)));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.f), b));
  // Start and target coincide, so the angle between them is 0 and dividing the step by it must not
  // spoil the result.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 5.f), b));
}

TEST(MathQuaternion, EqualityComparesOrientationsClosely) {
  const Quaternion q = Quaternion::Euler(10.f, 20.f, 30.f);
  // Equality has a tolerance: 0.001 degrees of roll still counts as equal, a whole degree does
  // not.
  EXPECT_TRUE(q == Quaternion::Euler(10.f, 20.f, 30.001f));
  EXPECT_TRUE(q != Quaternion::Euler(10.f, 20.f, 31.f));
  // Four zeros have no length to divide by, and normalizing yields identity.
  EXPECT_TRUE(SameRotation(Quaternion(0.f, 0.f, 0.f, 0.f).normalized(), Quaternion::identity()));
  // Dividing by the length 4.243 gives y = w = 0.7071, the sine and cosine of 45, which is half of
  // the 90 degree yaw.
  EXPECT_TRUE(
      SameRotation(Quaternion(0.f, 3.f, 0.f, 3.f).normalized(), Quaternion::Euler(0.f, 90.f, 0.f)));
}
}  // namespace
