/*
 * Drives a character mover on a small rig, one frame at a time, and checks the animator
 * parameters, body velocity, constraints and rotation it leaves behind. Input goes in through the
 * rig's driver, which hands it to the mover during a frame, and results are read afterwards from
 * the mover, the animator and the rigidbody. The tests that depend on a grounded stance let the
 * rig settle first, then set the input and run one frame, so an expected value is the effect of
 * one step. The last two tests cover a mover whose required parts are absent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mover_rig.h"
#include "platform/ik/grounders.h"

using mover_test::MoverRig;

namespace {

float SignedYaw(const Transform& t) {
  const Vector3 f = t.forward();
  // Measured from +z toward +x, so a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives -90. The
  // sign is what separates the mirrored back_right and back_left cases.
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// ---- One Move against the parameters it writes, at 60 fps, from a settled stance facing +z.

struct MoveCase {
  const char* label;
  Vector3 move;
  bool wall;
  // Signed share of the input along the facing, limited to length one: an input of length 2 gives
  // 1, and (0.1, 0, -1) gives -1 / sqrt(1.01) = -0.99504.
  float forward;
  float walk;
  bool canMove;
  // Angle still left between facing and input after this frame's turn. For back_right the input
  // lies 3.04192 rad to the right, the frame turns 9.12577 degrees = 0.15927 rad, and 2.88265
  // remains.
  float angleDeltaRad;
  float yawDegrees;    // turn made by this frame
  float forwardSpeed;  // horizontal velocity along the facing, without root motion
};

class MoverMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoverMove, WritesTheLocomotionOfOneStep) {
  const MoveCase c = GetParam();
  MoverRig rig;
  // The near face stands at z = 1.5 - 0.5 = 1, ahead of the character at its start. It is placed
  // before the settling frames so that it is already there when the input arrives.
  if (c.wall) mover_test::AddBox("Wall", {0, 1, 1.5f}, {4, 2, 1}, mover_test::kWallLayer);
  rig.Run(10);
  ASSERT_TRUE(rig.mover->m_IsGrounded);

  rig.driver->move = c.move;
  rig.Run(1);

  const Transform& t = rig.hero->transform();
  EXPECT_NEAR(rig.mover->m_ForwardAmount, c.forward, 1e-4f);
  EXPECT_EQ(rig.animator->GetFloat("Walk"), c.walk);
  EXPECT_EQ(rig.animator->GetBool("CanMove"), c.canMove);
  EXPECT_NEAR(rig.animator->GetFloat("AngleDeltaRad"), c.angleDeltaRad, 1e-3f);
  EXPECT_NEAR(SignedYaw(t), c.yawDegrees, 1e-3f);
  const Vector3 v = rig.body->velocity;
  EXPECT_NEAR(Vector3::Dot(Vector3(v.x, 0, v.z), t.forward()), c.forwardSpeed, 1e-4f);
  // A zero cross product means the velocity has no sideways part relative to the new facing; it
  // also holds for backward motion, where the dot product above is negative.
  EXPECT_NEAR(Vector3::Cross(t.forward(), Vector3(v.x, 0, v.z)).magnitude(), 0.f, 1e-4f);
}

// Backing up expects -0.99504 * 2 = -1.99007, the same factor of 2 as half_ahead, while full
// forward input reaches 5. With the wall ahead, forward amount and speed drop to 0 but the turn
// still happens: 0.46365 rad of input angle minus 1.39094 degrees leaves 0.43937.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MoverMove,
    ::testing::Values(
        MoveCase{"zero", {0, 0, 0}, false, 0, 0, true, 0, 0, 0},
        MoveCase{"half_ahead", {0, 0, 0.5f}, false, 0.5f, 1, true, 0, 0, 0.5f * 2},
        MoveCase{"length_two", {0, 0, 2}, false, 1, 1, true, 0, 0, 5},
        MoveCase{
            "back_right", {0.1f, 0, -1}, false, -0.99504f, 0, true, 2.88265f, 9.12577f, -1.99007f},
        MoveCase{"back_left",
                 {-0.1f, 0, -1},
                 false,
                 -0.99504f,
                 0,
                 true,
                 -2.88265f,
                 -9.12577f,
                 -1.99007f},
        MoveCase{"wall_ahead", {0.5f, 0, 1}, true, 0, 0, false, 0.43937f, 1.39094f, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Mover, ZeroInputKeepsTheFacingAndDampsRunTowardThree) {
  MoverRig rig;
  rig.hero->transform().rotation(Quaternion::Euler(0, 40, 0));
  rig.Run(120);
  EXPECT_NEAR(SignedYaw(rig.hero->transform()), 40.f, 1e-3f);
  const Vector3 facing = rig.hero->transform().forward();
  EXPECT_NEAR(Vector3::Distance(rig.mover->m_MoveDirection, facing), 0.f, 1e-6f);
  const float run = rig.animator->GetFloat("Run");
  // The value approaches 3 without reaching it, so two seconds of frames must land inside a narrow
  // band and not on an exact number.
  EXPECT_GT(run, 2.9f);
  EXPECT_LT(run, 3.f);
  EXPECT_EQ(rig.animator->speed(), 1.f);
}

TEST(Mover, RootMotionGivesTheHorizontalVelocityAndLeavesTheVerticalAlone) {
  MoverRig rig;
  rig.mover->UseRootMotion = true;
  rig.mover->m_MoveSpeedMultiplier = 2;
  rig.Run(10);
  rig.driver->move = {0, 0, 0.5f};
  // Plants a recognisable vertical speed through the callback. The exact comparison below fails if
  // setting the root motion velocity also writes y.
  rig.driver->afterMove = [&] { rig.body->velocity.y = -0.25f; };
  rig.Run(1);
  EXPECT_NEAR(rig.body->velocity.z, mover_test::kWalkRootSpeed * 2, 1e-3f);
  EXPECT_NEAR(rig.body->velocity.x, 0.f, 1e-6f);
  EXPECT_EQ(rig.body->velocity.y, -0.25f);
}

TEST(Mover, GroundedFreezesHeightAndTurningAndEasesTheFootGrounderIn) {
  MoverRig rig;
  GameObject* model = GameObject::Create("Model", &rig.hero->transform());
  auto* feet = model->AddComponent<GrounderFBBIK>();
  // Starting from zero makes the single frame's gain visible: 2 per second over 1/60 s is 0.0333.
  feet->weight = 0;
  rig.mover->m_Character = Ref<Animator>(model->AddComponent<Animator>());
  rig.Run(1);
  EXPECT_TRUE(rig.mover->m_IsGrounded);
  EXPECT_EQ(rig.body->constraints,
            RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_NEAR(feet->weight, 2.f / 60.f, 1e-6f);
  EXPECT_TRUE(rig.animator->GetBool("OnGround"));

  // Lean: forward input pitches fully (the run amount is 0..100), sideways input rolls.
  const Quaternion before = model->transform().localRotation();
  rig.driver->move = {0.5f, 0, 1};
  rig.Run(1);
  // The facing is still +z when the input arrives, so the world input equals the local one.
  // Normalized it is (0.447, 0, 0.894), which aims at a pitch of 8.94 and a roll of -4.47 degrees,
  // and one frame covers 5/60 of the way there.
  const Vector3 local = Vector3(0.5f, 0, 1).normalized();
  const Quaternion expected =
      Quaternion::Slerp(before, Quaternion::Euler(local.z * 10, 0, -local.x * 10), 5.f / 60.f);
  EXPECT_LT(Quaternion::Angle(model->transform().localRotation(), expected), 1e-2f);
}

TEST(Mover, BackwardInputLeansNotForward) {
  MoverRig rig;
  GameObject* model = GameObject::Create("Model", &rig.hero->transform());
  rig.mover->m_Character = Ref<Animator>(model->AddComponent<Animator>());
  rig.Run(5);
  rig.driver->move = {0, 0, -1};
  rig.Run(1);
  // Scaling the pitch by the signed input would tilt the model to a negative angle here; the pitch
  // has to stay at zero.
  EXPECT_NEAR(model->transform().localEulerAngles().x, 0.f, 1e-4f);
  EXPECT_EQ(rig.animator->GetFloat("Walk"), 0.f);
}

TEST(Mover, AirborneBodyFallsAtTheGravityMultiplier) {
  MoverRig rig;
  rig.hero->transform().position({0, 50, 0});
  rig.Run(2, 50);  // one fixed step per frame: the force of each Move acts in the next step
  EXPECT_FALSE(rig.mover->m_IsGrounded);
  const float before = rig.body->velocity.y;
  rig.Run(1, 50);
  // Twice normal gravity over one 0.02 s step: 2 * 9.81 * 0.02 = 0.3924 of extra downward speed.
  EXPECT_NEAR(rig.body->velocity.y - before, -2 * 9.81f * 0.02f, 1e-4f);
  EXPECT_FALSE(HasConstraint(rig.body->constraints, RigidbodyConstraints::FreezePositionY));
  // Falling: the designer probe distances are back.
  EXPECT_EQ(rig.mover->m_GroundCheckDistance, 0.2f);
  EXPECT_EQ(rig.mover->m_GroundCheckDistanceOffset, 0.1f);
  // In the air the facing carries the body at the air speed.
  rig.driver->move = {0, 0, 0.5f};
  rig.Run(1, 50);
  EXPECT_NEAR(rig.body->velocity.z, 5 * 0.5f, 1e-4f);
}

TEST(Mover, InteractingStopsMotionButNotTheAnimatorOrATakeOff) {
  MoverRig rig;
  rig.Run(10);
  rig.animator->SetBool("Interacting", true);
  rig.driver->move = {0.5f, 0, 1};
  rig.Run(1);  // this step still moves; it reads the flag for the next one
  ASSERT_TRUE(rig.mover->Interacting);
  const float yaw = SignedYaw(rig.hero->transform());
  // A leftover value is planted so that reading 0 afterwards proves the parameter was written
  // again, not just never changed.
  rig.animator->SetFloat("Walk", 0.5f);
  rig.Run(1);
  EXPECT_EQ(rig.mover->m_ForwardAmount, 0.f);
  EXPECT_EQ(rig.mover->m_TurnAmount, 0.f);
  EXPECT_NEAR(SignedYaw(rig.hero->transform()), yaw, 1e-5f);
  EXPECT_EQ(rig.animator->GetFloat("Walk"), 0.f);  // parameters are still written
  EXPECT_NEAR(rig.body->velocity.z, 0.f, 1e-6f);

  float vy = 0;
  rig.driver->jump = true;
  // The speed is sampled in the callback because a reading after the whole frame could already
  // include gravity, and the comparison is exact.
  rig.driver->afterMove = [&] { vy = rig.body->velocity.y; };
  rig.Run(1);
  EXPECT_EQ(vy, rig.mover->m_JumpPower);
}

TEST(Mover, WithoutAGrounderItLogsAtStartAndNeverMoves) {
  // Capturing begins before the rig exists, so a message logged while it starts up is counted too.
  LogCapture log;
  MoverRig rig(false);
  rig.driver->move = {1, 0, 1};
  rig.driver->jump = true;
  rig.Run(1);
  EXPECT_EQ(log.Count("There is No Grounder Assign To this Object"), 1u);
  rig.Run(10);
  EXPECT_EQ(log.Count("There is No Grounder Assign To this Object"), 1u);
  EXPECT_NEAR(SignedYaw(rig.hero->transform()), 0.f, 1e-6f);
  EXPECT_EQ(rig.animator->GetFloat("Walk"), 0.f);
  EXPECT_FALSE(rig.animator->GetBool("CanMove"));
  EXPECT_LT(rig.body->velocity.y, 0.f);  // physics alone: it falls
  EXPECT_EQ(rig.body->velocity.x, 0.f);
  EXPECT_EQ(rig.body->velocity.z, 0.f);
}

TEST(Mover, MissingBodyOrAnimatorIsLoggedOnceAndSkipped) {
  LogCapture log;
  World world;
  // Supplying a grounder rules out the missing-grounder message, leaving the absent body and
  // animator as the reason for skipping.
  auto grounder = std::make_unique<_Vantle::Grounder>();
  GameObject* hero = GameObject::Create("Bare");
  auto* mover = hero->AddComponent<_Vantle::CharacterController>();
  mover->m_Grounder = Ref<_Vantle::Grounder>(grounder.get());
  auto* driver = hero->AddComponent<mover_test::Driver>();
  driver->mover = mover;
  driver->move = {0, 0, 1};
  for (int i = 0; i < 3; ++i) world.Tick(1 / 60.0);
  EXPECT_EQ(log.Count("needs a Rigidbody and an Animator"), 1u);
}

}  // namespace
