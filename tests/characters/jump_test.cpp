/*
 * Follows the hero through a jump, from take-off through rising and falling to landing, at two
 * frame rates, standing and running. Callbacks around the driver's Move do the watching:
 * beforeMove sets or samples the vertical speed, and afterMove reads what Move made of it in the
 * same frame. A second press in mid-air must change nothing, and the landing must enter one
 * landing state, chosen by whether the hero was running.
 */
#include <gtest/gtest.h>

#include "mover_rig.h"

using mover_test::MoverRig;

namespace {

struct JumpCase {
  const char* label;
  double fps;
  Vector3 move;  // held through the jump
  const char* landing;
};

class MoverJump : public ::testing::TestWithParam<JumpCase> {};

// At 120 fps two frames can pass without a fixed step: the body still sits at its take-off
// height while rising, and must not count as landed there. Every phase of the take-off frame
// against the fixed steps is tried.
void JumpAndLand(const JumpCase& c, int settleFrames) {
  MoverRig rig;
  rig.Run(settleFrames, c.fps);
  ASSERT_TRUE(rig.mover->m_IsGrounded);
  rig.driver->move = c.move;

  float afterTakeOff = 0;
  // Take-off has to replace the speed: added to the -3 set here, the result would fall short of
  // the jump power.
  rig.driver->beforeMove = [&] { rig.body->velocity.y = -3; };  // whatever it was
  rig.driver->afterMove = [&] { afterTakeOff = rig.body->velocity.y; };
  rig.driver->jump = true;
  rig.Run(1, c.fps);
  EXPECT_EQ(afterTakeOff, rig.mover->m_JumpPower);
  EXPECT_FALSE(rig.mover->m_IsGrounded);
  // A ground check of zero length cannot find the ground the hero is just leaving.
  EXPECT_EQ(rig.mover->m_GroundCheckDistance, 0.f);
  EXPECT_FALSE(HasConstraint(rig.body->constraints, RigidbodyConstraints::FreezePositionY));
  EXPECT_FALSE(rig.animator->applyRootMotion());

  int risingFrames = 0;
  int landedWhileRising = 0;
  bool falling = false;
  bool pressedInAir = false;
  float beforePress = 0;
  float vy = 0;
  rig.driver->beforeMove = [&] {
    // Sampled before Move, so afterMove judges grounding by the speed the body had on entering the
    // frame.
    vy = rig.body->velocity.y;
    if (vy < 0 && !pressedInAir) {
      pressedInAir = true;
      beforePress = vy;
      rig.driver->jump = true;
    }
  };
  rig.driver->afterMove = [&] {
    if (vy > 0) {
      ++risingFrames;
      landedWhileRising += rig.mover->m_IsGrounded;
      // From the second rising frame on, the check reaches 0.01, between the 0 of take-off and the
      // 0.2 used on the ground.
      if (risingFrames > 1) {
        EXPECT_EQ(rig.mover->m_GroundCheckDistance, 0.01f);
      }
    }
    if (vy < 0 && !rig.mover->m_IsGrounded) falling = true;
  };
  int frames = 0;
  // The limit is three simulated seconds, 360 frames at 120 fps, so a hero that never lands fails
  // the test and does not hang it.
  while (!rig.mover->m_IsGrounded && frames < static_cast<int>(3 * c.fps)) {
    rig.Run(1, c.fps);
    ++frames;
    if (pressedInAir && !rig.mover->m_IsGrounded) {
      EXPECT_LE(rig.body->velocity.y, beforePress);  // the press in the air did nothing
    }
  }
  ASSERT_TRUE(rig.mover->m_IsGrounded) << "never landed";
  EXPECT_GT(risingFrames, 10);
  EXPECT_EQ(landedWhileRising, 0);
  EXPECT_TRUE(falling);
  EXPECT_NEAR(rig.hero->transform().position().y, 0.f, 0.15f);

  // Cleared so that the closing half second runs without sampling or further presses.
  rig.driver->beforeMove = nullptr;
  rig.driver->afterMove = nullptr;
  rig.Run(static_cast<int>(c.fps / 2), c.fps);
  const bool runLanding = std::string(c.landing) == "RunLand";
  EXPECT_EQ(rig.landEntries, runLanding ? 0 : 1);
  EXPECT_EQ(rig.runLandEntries, runLanding ? 1 : 0);
  EXPECT_FALSE(rig.animator->GetBool("Jumping"));
  EXPECT_TRUE(rig.mover->m_IsGrounded);
  EXPECT_EQ(rig.mover->m_GroundCheckDistance, 0.2f);
}

TEST_P(MoverJump, TakesOffAtJumpPowerCannotLandWhileRisingAndLandsOnce) {
  const JumpCase c = GetParam();
  // After this many frames the pattern of frames and fixed steps repeats, so phases 0 to 5 at 60
  // fps and 0 to 11 at 120 fps cover it all.
  const int period = static_cast<int>(c.fps / 10);  // frames per whole number of fixed steps
  for (int phase = 0; phase < period; ++phase) {
    SCOPED_TRACE("take-off after " + std::to_string(20 + phase) + " frames");
    JumpAndLand(c, 20 + phase);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, MoverJump,
                         ::testing::Values(JumpCase{"still_60", 60, {0, 0, 0}, "Land"},
                                           JumpCase{"still_120", 120, {0, 0, 0}, "Land"},
                                           JumpCase{"running_60", 60, {0, 0, 1}, "RunLand"},
                                           JumpCase{"running_120", 120, {0, 0, 1}, "RunLand"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(MoverJump, APressWhileAirborneDoesNotTakeOff) {
  MoverRig rig;
  // Five frames of falling cover a few centimetres, so from 20 m up the hero is still far from the
  // ground.
  rig.hero->transform().position({0, 20, 0});
  rig.Run(5);
  const float vy = rig.body->velocity.y;
  rig.driver->jump = true;
  rig.Run(1);
  // A take-off would have made the speed positive, and it would have set the check distance to 0.
  EXPECT_LT(rig.body->velocity.y, vy);
  EXPECT_EQ(rig.mover->m_GroundCheckDistance, 0.2f);
}

}  // namespace
