// Solver weight fades and the small animator components: cross-fade by name, door type, the
// showcase character, random poses and the rag doll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CrossFadeAnimation.h"
#include "characters/Door.h"
#include "characters/LerpValue.h"
#include "characters/Men.h"
#include "characters/RagDoll.h"
#include "characters/poses.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/ik/look_at_ik.h"
#include "platform/input/input_injector.h"
#include "platform/math/random.h"
#include "platform/rendering/camera.h"
#include "tests/support/animator_rig.h"

namespace {

struct FadeCase {
  const char* solver;  // "look-at" or "full-body"
  bool in;
  // The weight moves 2 a second, 0.4 a frame: going in it reads 0.4, 0.8 and then 1.2 held to 1,
  // going out 0.6, 0.2 and then -0.2 held to 0.
  std::vector<float> weights;  // after each 0.2 s frame
};

class SolverFade : public ::testing::TestWithParam<FadeCase> {
 protected:
  World world;
};

TEST_P(SolverFade, StepsOncePerFrameAndEndsOnTheExactEnd) {
  GameObject* go = GameObject::Create("Head");
  auto* lerp = go->AddComponent<LerpValue>();
  // Made a string first, because comparing two char pointers would compare addresses.
  const bool lookAt = std::string(GetParam().solver) == "look-at";
  // Both arms are cast to the shared base, as the conditional needs one type for its two results.
  Behaviour* solver = lookAt ? static_cast<Behaviour*>(go->AddComponent<LookAtIK>())
                             : static_cast<Behaviour*>(go->AddComponent<FullBodyBipedIK>());
  // The base has no weight, so the pointer is cast back to the type chosen above; each call reads
  // the current value.
  auto weight = [&] {
    return lookAt ? static_cast<LookAtIK*>(solver)->weight
                  : static_cast<FullBodyBipedIK*>(solver)->weight;
  };
  // The call below takes its first step at once, using the length of the current frame, so a 0.2 s
  // frame has to have run before it.
  world.Tick(0.2);
  // Through the wiring entry, which tells the solvers apart by type.
  if (GetParam().in)
    lerp->LerpSolver(solver);
  else
    lerp->UnlerpSolver(solver);
  EXPECT_NEAR(weight(), GetParam().weights[0], 1e-5) << "the first step comes with the call";
  for (std::size_t i = 1; i < GetParam().weights.size(); ++i) {
    world.Tick(0.2);
    EXPECT_NEAR(weight(), GetParam().weights[i], 1e-5) << "step " << i;
  }
  // Ended: a value written from outside stays.
  lookAt ? static_cast<LookAtIK*>(solver)->weight = 0.3f
         : static_cast<FullBodyBipedIK*>(solver)->weight = 0.3f;
  world.Tick(0.2);
  EXPECT_FLOAT_EQ(weight(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Solvers, SolverFade,
                         ::testing::Values(FadeCase{"look-at", true, {0.4f, 0.8f, 1.f}},
                                           FadeCase{"full-body", true, {0.4f, 0.8f, 1.f}},
                                           FadeCase{"look-at", false, {0.6f, 0.2f, 0.f}},
                                           FadeCase{"full-body", false, {0.6f, 0.2f, 0.f}}));

TEST(SolverFadeSetUp, AnythingButASolverIsLoggedOnce) {
  World world;
  LogCapture log;
  GameObject* go = GameObject::Create("Head");
  auto* lerp = go->AddComponent<LerpValue>();
  // A camera is a Behaviour, so this compiles; the refusal comes at run time, from the type check.
  lerp->LerpSolver(go->AddComponent<Camera>());
  // The cast gives the null pointer a solver type, which a bare nullptr lacks.
  lerp->Lerp(static_cast<LookAtIK*>(nullptr));
  // Extra frames, since a fade that had started in spite of the error could log it again.
  world.RunFrames(3);
  EXPECT_EQ(log.Count("LerpValue.Lerp: the argument is not a look-at or full-body solver"), 1u);
  EXPECT_EQ(log.Count("LerpValue.Lerp: no solver given"), 1u);
}

struct AnimatorHelpers : AnimatorRig, ::testing::Test {
  ScriptedRandom scripted;
  // The random source is global. It is set back in TearDown, before the scripted one is destroyed
  // with the fixture.
  void SetUp() override { Random::SetSource(&scripted); }
  void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(AnimatorHelpers, CrossFadeByNameAndTheDoorsOpeningType) {
  Base().AddState("Idle");
  Base().AddState("Open");
  controller->AddParameter("TypeOpen", AnimatorControllerParameterType::Int);
  Animator& animator = Make();
  auto* fade = animator.gameObject().AddComponent<CrossFadeAnimation>();
  fade->delayTime = 0.25f;
  // The door sits on a child, while the animator whose TypeOpen it sets is on the parent.
  GameObject* leaf = GameObject::Create("Leaf", &animator.transform());
  auto* door = leaf->AddComponent<Door>();
  door->openType = DoorOpenType::OUT;
  world.RunFrames(1);

  fade->PlayString("Open");
  // The fade lasts 0.25 s, so it is still running after one frame and over after another 0.3 s.
  world.RunFrames(1);
  EXPECT_TRUE(animator.IsInTransition(0));
  world.RunFor(0.3);
  EXPECT_TRUE(In("Open"));
  door->SetType();
  // The animator receives the door type as a number, and OUT is 1.
  EXPECT_EQ(animator.GetInteger("TypeOpen"), 1);
}

// (designer pose, random draw, pose given to the animator)
struct PoseCase {
  int pose;
  int draw;
  int expected;
};

// The fixture already derives from Test, so the parameter comes through the bare interface;
// TestWithParam would bring in a second Test base.
class RandomPose : public AnimatorHelpers, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(RandomPose, TwelveStaysAndOutOfRangeDrawsOneToEleven) {
  controller->AddParameter("pose", AnimatorControllerParameterType::Int);
  Base().AddState("Idle");
  Animator& animator = Make();
  auto* p = animator.gameObject().AddComponent<poses>();
  p->pose = GetParam().pose;
  // Queued before the first frame, in which the pose is chosen. With 12 or 7 the queued number is
  // left unused.
  scripted.PushInt(GetParam().draw);
  world.RunFrames(1);
  EXPECT_EQ(p->pose, GetParam().expected);
  EXPECT_EQ(animator.GetInteger("pose"), GetParam().expected);
}

// 12 and 7 are kept although 5 is waiting to be drawn. 0, 14 and -3 are out of range and take the
// draw, with 1 and 11 covering its two ends.
INSTANTIATE_TEST_SUITE_P(Poses, RandomPose,
                         ::testing::Values(PoseCase{12, 5, 12}, PoseCase{0, 5, 5},
                                           PoseCase{14, 11, 11}, PoseCase{-3, 1, 1},
                                           PoseCase{7, 5, 7}));

TEST_F(AnimatorHelpers, TheRagDollSwitchesItsAnimatorOffOnceItsTimeHasPassed) {
  Base().AddState("Idle");
  Animator& animator = Make();
  auto* doll = animator.gameObject().AddComponent<RagDoll>();
  scripted.PushUnit(0.5);  // 1 + 0.5 x 3 = 2.5 s
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(doll->time, 2.5f);
  // The clock stands a little over 2.4 s after this, short of 2.5, and a little over 2.6 s after
  // the next run.
  world.RunFor(2.4);
  EXPECT_TRUE(animator.enabled());
  world.RunFor(0.2);
  EXPECT_FALSE(animator.enabled());
  // Switched back on from outside to show that the doll does not stop after its first switch-off.
  animator.enabled(true);
  world.RunFrames(1);
  EXPECT_FALSE(animator.enabled()) << "kept off every frame";
}

TEST_F(AnimatorHelpers, TheShowcaseCharacterTurnsWithTheAxisAndTheCameraFollowsIt) {
  Base().AddState("Idle");
  Animator& animator = Make();
  animator.transform().position(Vector3(1, 0, 2));
  auto* men = animator.gameObject().AddComponent<Men>();
  men->animator = &animator;
  men->mainCamera = GameObject::Create("Camera")->AddComponent<Camera>();
  men->offset = Vector3(0, 2, -5);
  InputInjector::SetEngineAxis("Horizontal", 0.5f);
  // A whole second with the axis held but follow off, so the turn measured later can come from
  // follow alone.
  world.RunFor(1.0);
  EXPECT_NEAR(animator.transform().eulerAngles().y, 0.f, 1e-3) << "not following: still";

  men->follow = true;
  world.RunFor(1.0);
  // Half the axis for one second gives 50 degrees, so full axis turns 100 a second. The tolerance
  // of 1 covers a frame more or less, about 0.83 degrees.
  EXPECT_NEAR(animator.transform().eulerAngles().y, 50.f, 1.f);
  // (1, 0, 2) plus the offset (0, 2, -5). The offset is not turned with the character, which by
  // now faces 50 degrees away.
  EXPECT_EQ(men->mainCamera->transform().position(), Vector3(1, 2, -3));
  // The injected axis is shared by the whole process and would still be held in the next test.
  InputInjector::Reset();
}

}  // namespace
