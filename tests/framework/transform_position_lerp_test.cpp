/*
 * Moves a cup onto a hand bone over several frames and checks its pose, its parent and the log.
 * FollowRig builds the character and the cup; a test then sets the follower's fields, calls
 * StartLerp and runs frames. The fields must be set before StartLerp, because finding the animator
 * and re-parenting happen inside that call, while the movement comes with the frames after it. The
 * ramp is kept in the follower's timer and speed, which a new start puts back to zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/action_rig.h"
#include "framework/TransformPositionLerp.h"
#include "support/expect_vector.h"

using _Vantle::TransformPositionLerp;
using action_test::ActionRig;

namespace {

// A cup held under "Holder", following the hero's right hand.
struct FollowRig : ActionRig {
  // These initializers run after the ActionRig base is built and in the order declared. The cup
  // needs the holder and the follower needs the cup, so they can't be reordered.
  Transform* holder = &GameObject::Create("Holder")->transform();
  GameObject* cup = GameObject::Create("Cup", holder);
  TransformPositionLerp* follower = cup->AddComponent<TransformPositionLerp>();

  FollowRig() {
    follower->m_Animator = Ref<Animator>(animator);
    follower->BoneToFollow = HumanBodyBones::RightHand;
    cup->transform().position({5, 0, 5});
  }
  std::string Parent() const {
    Transform* p = cup->transform().parent();
    return p ? p->gameObject().name : "-";
  }
};

// The expected rotation is the hero's 90 degree turn followed by the 30 degree offset; the hand's
// own rotation plays no part in it.
TEST(TransformPositionLerp, CatchesUpWithTheBoneAndTakesTheCharactersTurn) {
  FollowRig rig;
  rig.hero->transform().rotation(Quaternion::Euler(0, 90, 0));
  rig.follower->PositionOffset = {0, 0.1f, 0};
  rig.follower->RotationOffset = {0, 0, 30};
  rig.follower->StartLerp(true);
  rig.Frames(1);
  EXPECT_NE(rig.cup->transform().position(), rig.rightHand->position());
  // Five frames of 1/60 s make about 0.083 s, which is past that point. After the first, at about
  // 0.017 s, the cup is still on its way.
  rig.Frames(4);  // from about 0.06 s the catch-up factor reaches 1
  const Quaternion turn = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 30);
  EXPECT_EQ(rig.cup->transform().rotation(), turn);
  // The offset turns with the object itself.
  ExpectNear(rig.cup->transform().position(),
             rig.rightHand->position() + turn * Vector3(0, 0.1f, 0), 1e-5f, "on the bone");

  rig.follower->StartLerp(false);
  // Read after the stop and before the hero moves. A follower still running would be drawn after
  // the hand, 3 further along z.
  const Vector3 left = rig.cup->transform().position();
  rig.hero->transform().position({0, 0, 3});
  rig.Frames(2);
  EXPECT_EQ(rig.cup->transform().position(), left);  // stopped: the hand moves on alone
}

// Speed grows by 1000 per second: 30 frames are 0.5 s and give 500, one frame gives about 16.7.
// The zeros are checked before a frame runs, so the reset must happen inside StartLerp.
TEST(TransformPositionLerp, ASecondStartRestartsTheRampFromZero) {
  FollowRig rig;
  rig.follower->StartLerp(true);
  rig.Frames(30);
  EXPECT_NEAR(rig.follower->speed, 500, 1);
  rig.follower->StartLerp(true);
  EXPECT_FLOAT_EQ(rig.follower->speed, 0);
  EXPECT_FLOAT_EQ(rig.follower->PositionLerpTimer, 0);
  rig.Frames(1);
  EXPECT_NEAR(rig.follower->speed, 1000 / 60.f, 0.01f);
}

struct ParentCase {
  const char* label;
  bool makeChild, makeChildOfBone;
  bool startFirst;  // a start before the call under test
  bool value;
  // Name of the parent expected after the call under test.
  const char* parent;
};

class ParentTable : public ::testing::TestWithParam<ParentCase> {};

// The position is read after the optional first start, and no frame runs in between. Any shift
// would therefore come from the re-parenting itself.
TEST_P(ParentTable, ReParentsKeepingTheWorldPose) {
  const ParentCase& c = GetParam();
  FollowRig rig;
  rig.follower->MakeChild = c.makeChild;
  rig.follower->MakeChildOfBone = c.makeChildOfBone;
  if (c.startFirst) rig.follower->StartLerp(true);
  const Vector3 before = rig.cup->transform().position();
  rig.follower->StartLerp(c.value);
  EXPECT_EQ(rig.Parent(), c.parent) << c.label;
  ExpectNear(rig.cup->transform().position(), before, 1e-5f, c.label);
}

// A start with MakeChild moves the cup from Holder to Hero and remembers Holder for the stop. In
// the first row nothing was remembered, so the stop must leave the parent alone instead of
// detaching the cup. MakeChildOfBone ignores the value passed.
INSTANTIATE_TEST_SUITE_P(
    TransformPositionLerp, ParentTable,
    ::testing::Values(
        ParentCase{"stopping with no remembered parent", true, false, false, false, "Holder"},
        ParentCase{"starting carries it with the character", true, false, false, true, "Hero"},
        ParentCase{"stopping gives it back", true, false, true, false, "Holder"},
        ParentCase{"the bone when starting", false, true, false, true, "RightHand"},
        ParentCase{"the bone even when stopping", false, true, false, false, "RightHand"},
        ParentCase{"no re-parenting asked", false, false, false, true, "Holder"}));

// FollowRig has already set an animator, so it is cleared first. No frame runs, which shows that
// the lookup is done by StartLerp.
TEST(TransformPositionLerp, ThePlayersAnimatorIsFoundOnFirstUse) {
  FollowRig rig;
  rig.follower->m_Animator = nullptr;
  rig.follower->IsPlayer = true;
  rig.follower->StartLerp(true);
  EXPECT_EQ(rig.follower->m_Animator.get(), rig.animator);
}

// IsPlayer is not set here, so no animator is looked up. Two starts and two frames still give one
// line, and the missing LeftHand is likewise reported once over three frames.
TEST(TransformPositionLerp, AMissingAnimatorOrBoneIsLoggedOnceAndNothingMoves) {
  FollowRig rig;
  LogCapture log;
  rig.follower->m_Animator = nullptr;
  rig.follower->StartLerp(true);
  rig.follower->StartLerp(true);
  rig.Frames(2);
  EXPECT_EQ(log.Count("TransformPositionLerp on Cup: no animator"), 1u);

  rig.follower->m_Animator = Ref<Animator>(rig.animator);
  rig.follower->BoneToFollow = HumanBodyBones::LeftHand;
  rig.follower->StartLerp(true);
  rig.Frames(3);
  EXPECT_EQ(log.Count("no bone object named \"LeftHand\""), 1u);
  EXPECT_EQ(rig.cup->transform().position(), Vector3(5, 0, 5));
}

}  // namespace
