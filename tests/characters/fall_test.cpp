// Free fall of an airborne mover: the extra gravity must not depend on how often Move runs.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "mover_rig.h"

using mover_test::MoverRig;

namespace {

struct FallCase {
  double fps;
  float timeScale;
};
void PrintTo(const FallCase& c, std::ostream* out) {
  *out << c.fps << " fps at time scale " << c.timeScale;
}

class MoverFall : public ::testing::TestWithParam<FallCase> {};

// The acceleration is measured over two seconds of fixed steps once the fall is under way; a
// frame's force acts at the next step, so either end may be off by a frame's share.
TEST_P(MoverFall, FallsAtTheMultiplierTimesGravityAtAnyFrameRateAndTimeScale) {
  const FallCase c = GetParam();
  MoverRig rig;  // mass 1: the multiplier is the whole story
  rig.hero->transform().position({0, 500, 0});
  Time::timeScale(c.timeScale);
  rig.Run(static_cast<int>(c.fps / c.timeScale / 4), c.fps);
  ASSERT_FALSE(rig.mover->m_IsGrounded);

  const float v0 = rig.body->velocity.y;
  const double t0 = Time::fixedTime();
  while (Time::fixedTime() - t0 < 2.0 - 1e-6) rig.Run(1, c.fps);
  const double elapsed = Time::fixedTime() - t0;
  const double acceleration = (rig.body->velocity.y - v0) / elapsed;

  EXPECT_NEAR(acceleration, -rig.mover->m_GravityMultiplier * 9.81, 0.2);
  EXPECT_FALSE(rig.mover->m_IsGrounded);
}

INSTANTIATE_TEST_SUITE_P(Rates, MoverFall,
                         ::testing::Values(FallCase{30, 1}, FallCase{50, 1}, FallCase{60, 1},
                                           FallCase{120, 1}, FallCase{30, 0.5f}, FallCase{60, 0.5f},
                                           FallCase{120, 0.5f}, FallCase{30, 0.1f},
                                           FallCase{60, 0.1f}, FallCase{120, 0.1f}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.fps)) + "fps_scale" +
                                  std::to_string(
                                      static_cast<int>(std::lround(info.param.timeScale * 100)));
                         });

TEST(MoverFall, StoppedTimeAddsNoForceAndTheFallGoesOnAfterwards) {
  MoverRig rig;
  rig.hero->transform().position({0, 500, 0});
  rig.Run(10);
  ASSERT_FALSE(rig.mover->m_IsGrounded);
  const float vy = rig.body->velocity.y;
  Time::timeScale(0);
  rig.Run(30);
  EXPECT_EQ(rig.body->velocity.y, vy);
  EXPECT_TRUE(std::isfinite(rig.hero->transform().position().y));

  // Nothing was stored up while time stood still: the first frames back fall as any others.
  Time::timeScale(1);
  rig.Run(2);
  const float drop = vy - rig.body->velocity.y;
  EXPECT_GT(drop, 0.f);
  EXPECT_LT(drop, 2 * rig.mover->m_GravityMultiplier * 9.81f * 0.02f);  // two steps at most
}

}  // namespace
