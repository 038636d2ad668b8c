/*
 * Checks how an animator turns the root motion of its states into per-step deltas and velocities,
 * and who then moves the transform. The rig's controller is filled with states first, then Make
 * hands out an animator bound to it, and ticking the world produces the motion that is read back.
 * The motion tests start from plain blending and scaling and go on to applying, taking over,
 * switching off and clearing the motion. The last test needs no controller, since it looks bones
 * up by object name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "support/animator_rig.h"
#include "support/expect_vector.h"

namespace {

// The double drives the world clock, and its float copy scales the expected values, so expected
// deltas are velocity times exactly one step.
constexpr double kFrame = 1 / 60.0;
constexpr float kDt = static_cast<float>(kFrame);

using Rig = AnimatorRig;

struct BlendCase {
  float parameter;
  float expectedSpeed;
};

class AnimatorBlend : public ::testing::TestWithParam<BlendCase> {};

// The two children around the parameter are mixed by its distance between their thresholds. For
// 51.5 that is (51.5 - 3) / (100 - 3) = 0.5 of the way from speed 1 to speed 5, which gives 3.
TEST_P(AnimatorBlend, RootMotionIsInterpolatedBetweenNeighbouringChildren) {
  const BlendCase c = GetParam();
  Rig rig;
  rig.controller->AddParameter("Run", AnimatorControllerParameterType::Float);
  // Listed out of order on purpose: children are taken by threshold.
  rig.Base()
      .AddState("Locomotion")
      .BlendBy("Run")
      .BlendChild(100, {0, 0, 5}, 90)
      .BlendChild(0, {0, 0, 0})
      .BlendChild(3, {0, 0, 1}, 30);
  Animator& a = rig.Make();
  a.SetFloat("Run", c.parameter);
  rig.world.Tick(kFrame);
  ExpectNear(a.velocity(), {0, 0, c.expectedSpeed}, 1e-4f);
  ExpectNear(a.deltaPosition(), {0, 0, c.expectedSpeed * kDt}, 1e-4f);
}

// -5 and 250 lie outside the thresholds and take the nearest child's motion unchanged: the blend
// clamps and does not extrapolate.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorBlend,
                         ::testing::Values(BlendCase{-5, 0}, BlendCase{0, 0}, BlendCase{1.5f, 0.5f},
                                           BlendCase{3, 1}, BlendCase{51.5f, 3}, BlendCase{100, 5},
                                           BlendCase{250, 5}));

struct DeltaCase {
  const char* label;
  float animatorSpeed;
  float stateSpeed;
  float yaw;
  Vector3 expectedVelocity;
};

class AnimatorDelta : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(AnimatorDelta, DeltaPositionIsTurnedByTheRootAndScaledByBothSpeeds) {
  const DeltaCase c = GetParam();
  Rig rig;
  rig.Base().AddState("Walk").Speed(c.stateSpeed).RootMotion({0, 0, 2});
  Animator& a = rig.Make();
  a.speed(c.animatorSpeed);
  // With application off the transform keeps its yaw and position, so the deltas can be compared
  // against a fixed rotation.
  a.applyRootMotion(false);
  a.transform().rotation(Quaternion::Euler(0, c.yaw, 0));
  rig.world.Tick(kFrame);
  ExpectNear(a.deltaPosition(), c.expectedVelocity * kDt, 1e-4f);
  ExpectNear(a.velocity(), c.expectedVelocity, 1e-4f);
  // Computed, not applied.
  EXPECT_EQ(a.transform().position(), Vector3::zero());
}

// The state's own motion is 2 units per second along z. TurnedAround doubles it to 4 by the state
// speed, and the yaw of 180 flips it to -4.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorDelta,
                         ::testing::Values(DeltaCase{"Plain", 1, 1, 0, {0, 0, 2}},
                                           DeltaCase{"AnimatorSpeed", 1.5f, 1, 0, {0, 0, 3}},
                                           DeltaCase{"StateSpeed", 1, 0.5f, 0, {0, 0, 1}},
                                           DeltaCase{"BothSpeeds", 2, 0.5f, 0, {0, 0, 2}},
                                           DeltaCase{"TurnedRight", 1, 1, 90, {2, 0, 0}},
                                           DeltaCase{"TurnedAround", 1, 2, 180, {0, 0, -4}},
                                           DeltaCase{"Stopped", 0, 1, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AnimatorRootMotion, AppliedRootMotionMovesAndTurnsTheTransform) {
  Rig rig;
  rig.Base().AddState("Turn").RootMotion({0, 0, 1}, 90);
  Animator& a = rig.Make();
  rig.world.RunFrames(60);
  // A quarter turn over one second while walking 1 unit per second: a quarter circle.
  EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1e-2f);
  // The arc walked in one second is 1 unit long and spans a quarter circle, so r * PI / 2 = 1 and
  // r = 2 / PI, about 0.637.
  const float r = 2 / Mathf::PI;
  // The path is made of 60 short straight steps, not a true arc, hence the wider tolerance.
  ExpectNear(a.transform().position(), {r, 0, r}, 2e-2f);
  // 90 degrees spread over 60 frames.
  const float yaw = 1.5f;  // degrees per frame
  Quaternion d = a.deltaRotation();
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), d), yaw, 1e-3f);
}

TEST(AnimatorRootMotion, ATransitionBlendsTheTwoStatesByItsProgress) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("Walk").RootMotion({0, 0, 1});
  base.AddState("Run").Speed(2).RootMotion({0, 0, 2});
  Animator& a = rig.Make();
  a.CrossFadeInFixedTime("Run", 0.1f);
  rig.world.RunFrames(3);  // half-way
  // The fade lasts 0.1 s, or 6 frames, so 3 frames give each state half the weight. Run
  // contributes 4, its motion of 2 times its speed of 2, and the blend is 2.5.
  ExpectNear(a.velocity(), {0, 0, 0.5f * 1 + 0.5f * 4}, 1e-4f);
  rig.world.RunFrames(3);
  ExpectNear(a.velocity(), {0, 0, 4}, 1e-4f);
}

// Takes the root motion over, as the mover does.
class RootTaker : public Behaviour {
 public:
  // Overwritten by each call, so it holds the latest step's delta and not a sum.
  Vector3 seen;
  int calls = 0;
  void OnAnimatorMove() override {
    seen = GetComponent<Animator>()->deltaPosition();
    ++calls;
  }
  // Claims the root motion. The claim stands apart from the callback, which is why a disabled
  // taker still keeps the transform from moving.
  bool HandlesAnimatorMove() const override { return true; }
};

TEST(AnimatorRootMotion, OnAnimatorMoveTakesOverTheTransform) {
  Rig rig;
  rig.Base().AddState("Walk").RootMotion({0, 0, 3});
  Animator& a = rig.Make();
  auto* taker = a.gameObject().AddComponent<RootTaker>();
  rig.world.RunFrames(2);
  EXPECT_EQ(taker->calls, 2);
  ExpectNear(taker->seen, {0, 0, 3 * kDt}, 1e-4f);
  EXPECT_EQ(a.transform().position(), Vector3::zero());
  // Even switched off it keeps the transform for itself; it is just not called.
  taker->enabled(false);
  rig.world.RunFrames(2);
  EXPECT_EQ(taker->calls, 2);
  EXPECT_EQ(a.transform().position(), Vector3::zero());
}

TEST(AnimatorRootMotion, WithoutApplyRootMotionNothingMoves) {
  Rig rig;
  rig.Base().AddState("Walk").RootMotion({0, 0, 3}, 45);
  Animator& a = rig.Make();
  a.applyRootMotion(false);
  rig.world.RunFrames(10);
  EXPECT_EQ(a.transform().position(), Vector3::zero());
  EXPECT_EQ(a.transform().rotation(), Quaternion::identity());
  // The ten skipped frames are not made up for: one step adds just 3 / 60 = 0.05. It also runs
  // along the heading from before the step's turn of 0.75 degrees, as turning first would shift x
  // by about 0.00065, beyond the tolerance.
  a.applyRootMotion(true);
  rig.world.Tick(kFrame);
  ExpectNear(a.transform().position(), {0, 0, 3 * kDt}, 1e-4f);
}

TEST(AnimatorRootMotion, TakingTheControllerAwayClearsTheLastStepsMotion) {
  Rig rig;
  rig.Base().AddState("Walk").RootMotion({0, 0, 3}, 45);
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  // Without motion in the first place, the zeros checked below would prove nothing.
  ASSERT_NE(a.velocity(), Vector3::zero());
  a.runtimeAnimatorController(nullptr);
  // Read after the controller is gone, so the frames that follow must add nothing to it.
  const Vector3 stoppedAt = a.transform().position();
  rig.world.RunFrames(3);
  EXPECT_EQ(a.deltaPosition(), Vector3::zero());
  EXPECT_EQ(a.velocity(), Vector3::zero());
  EXPECT_EQ(a.angularVelocity(), Vector3::zero());
  EXPECT_EQ(a.deltaRotation(), Quaternion::identity());
  EXPECT_EQ(a.transform().position(), stoppedAt);
}

// ---- Bones

TEST(AnimatorBones, FoundByConventionalNameAnywhereBelow) {
  World world;
  GameObject* root = GameObject::Create("Player");
  auto* animator = root->AddComponent<Animator>();
  GameObject* hips = GameObject::Create("Hips", &root->transform());
  GameObject* spine = GameObject::Create("Spine", &hips->transform());
  GameObject* head = GameObject::Create("Head", &spine->transform());
  GameObject* rightHand = GameObject::Create("RightHand", &spine->transform());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), &hips->transform());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), &head->transform());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), &rightHand->transform());
  LogCapture log;
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
  // The second lookup fails in the same way but adds no second log line.
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
  EXPECT_EQ(log.Count("no bone object named \"LeftHand\""), 1u);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
  // A bone replaced later is found again.
  Destroy(head);
  // The new head hangs under the hips instead of the spine, so neither the old pointer nor the old
  // parent can lead to it.
  GameObject* newHead = GameObject::Create("Head", &hips->transform());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), &newHead->transform());
}

}  // namespace
