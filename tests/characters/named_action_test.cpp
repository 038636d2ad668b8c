/*
 * Checks how a character plays named actions and how a hand pose is switched on and off. The
 * HumanoidBehavior tests start an action with a trigger, advance frames through the animator's
 * fade and read back the current state and the remembered trigger. The StateIK tests call SetIk
 * and compare a text snapshot of the whole solver and both posers, so an unwanted side effect on
 * another limb fails as surely as a missing change. Tests for missing parts count the log
 * messages, because each problem is to be reported once however often it recurs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/StateIK.h"
#include "characters/action_rig.h"
#include "framework/AnimationEventTriggers.h"
#include "framework/TransformPositionLerp.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/ik/hand_poser.h"

using _Vantle::StateIK;
using action_test::ActionRig;

namespace {

TEST(HumanoidBehavior, AnUnknownStateNameStillRaisesActionAndIsRemembered) {
  ActionRig rig;
  auto* trigger = rig.MakeTrigger("NoSuchState");
  rig.Frames(1);
  rig.behavior->SetAction("NoSuchState", trigger);
  // Twelve frames are longer than the fade used by known states, so a transition begun by mistake
  // would have left None by now.
  rig.Frames(12);
  EXPECT_TRUE(rig.animator->GetBool("Action"));
  EXPECT_EQ(rig.behavior->ActionPerforming, "NoSuchState");
  EXPECT_EQ(rig.behavior->CurrentTrigger(), trigger);
  EXPECT_TRUE(rig.In("None"));
}

TEST(HumanoidBehavior, AnActionFadesInAndStoppingFadesBackToNone) {
  ActionRig rig;
  auto* trigger = rig.MakeTrigger("Wave");
  rig.Frames(1);
  rig.behavior->SetAction("Wave", trigger);
  rig.Frames(1);
  // During the fade the new state is only the next one; the current state still belongs to what
  // came before. In("Wave") becomes true once the fade has finished.
  EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Wave"));
  rig.Frames(6);  // the 0.1 s fade is over
  EXPECT_TRUE(rig.In("Wave"));

  rig.behavior->StopAction();
  EXPECT_FALSE(rig.animator->GetBool("Action"));
  // The same count as on the way in: one frame to begin the transition and six to complete it.
  rig.Frames(7);
  EXPECT_TRUE(rig.In("None"));
  // The last action's trigger is kept after it stops.
  EXPECT_EQ(rig.behavior->CurrentTrigger(), trigger);
}

TEST(HumanoidBehavior, StartTakesTheDefaultAction) {
  ActionRig rig;
  // Has to be set before the first frame, since the default is picked up at start and nothing in
  // this test calls SetAction.
  rig.behavior->DefaultAction = Ref<_Vantle::ActionTrigger>(rig.MakeTrigger("Wave"));
  rig.Frames(8);
  EXPECT_EQ(rig.behavior->ActionPerforming, "Wave");
  EXPECT_TRUE(rig.In("Wave"));
}

TEST(HumanoidBehavior, AnimationEventsReachTheCurrentTableAndNeedOne) {
  ActionRig rig;
  LogCapture log;
  // No table has been given yet. Two events are raised and one message is expected, which shows
  // the report is not repeated.
  rig.behavior->ActionEvents("Grab");
  rig.behavior->ActionEvents("Grab");
  EXPECT_EQ(log.Count("before any action with an event table"), 1u);

  auto* table = GameObject::Create("Table")->AddComponent<_Vantle::AnimationEventTriggers>();
  std::vector<std::string> raised;
  // The duplicate "Grab" entries are deliberate: the lookup has to pass over "Drop" at index 0,
  // raise index 1 and stop there, so "second" never appears in the result.
  for (const char* name : {"Drop", "Grab", "Grab"}) {
    table->AnimationCallBacks.emplace_back();
    table->AnimationCallBacks.back().EventCallBack = name;
  }
  table->AnimationCallBacks[1].OnEventCallBack.AddListener([&] { raised.push_back("first"); });
  table->AnimationCallBacks[2].OnEventCallBack.AddListener([&] { raised.push_back("second"); });
  rig.behavior->AnimationTriggers(table);
  rig.behavior->ActionEvents("Grab");
  EXPECT_EQ(raised, std::vector<std::string>{"first"});
}

TEST(HumanoidBehavior, WithoutAnAnimatorActionsAreLoggedOnceAndSkipped) {
  World world;
  // Uses a bare object in its own world in place of the rig, since the rig brings an animator.
  // Starting and stopping share one message, hence the count of one for both calls.
  auto* behavior = GameObject::Create("Statue")->AddComponent<_Vantle::HumanoidBehavior>();
  LogCapture log;
  world.Tick(1 / 60.0);
  behavior->SetAction("Wave", nullptr);
  behavior->StopAction();
  EXPECT_EQ(log.Count("no animator to play actions"), 1u);
}

// One hand-pose rig: a solver, both hands' targets, posers and pose sources, and bend goals.
struct PoseRig : ActionRig {
  // The base class is built first, so the hero that AddSolver parents the solver to already exists
  // when this initializer runs. Keep the solver under the hero: the IsPlayer test depends on
  // finding it there.
  FullBodyBipedIK* body = AddSolver();
  StateIK* ik = GameObject::Create("Pose")->AddComponent<StateIK>();
  Transform* grip = Named("Grip");
  Transform* elbow = Named("Elbow");
  Transform* shape = Named("Shape");
  HandPoser* rightPoser = GameObject::Create("RightPoser")->AddComponent<HandPoser>();
  HandPoser* leftPoser = GameObject::Create("LeftPoser")->AddComponent<HandPoser>();

  static Transform* Named(const char* name) { return &GameObject::Create(name)->transform(); }
  FullBodyBipedIK* AddSolver() {
    GameObject* child = GameObject::Create("IK", &hero->transform());
    return child->AddComponent<FullBodyBipedIK>();
  }

  // A dash stands for an empty reference, which lets set and cleared targets be compared as plain
  // text.
  static std::string Name(const Ref<Transform>& t) { return t ? t->gameObject().name : "-"; }
  std::string Hand(FullBodyBipedEffector side) const {
    const IKEffector& e = body->GetEffector(side);
    // The weights are cut to whole numbers, so a weight of 0.5 would read as 0. That is enough
    // here because the expected weights are 0 or 1.
    return Name(e.target) + " " + std::to_string(int(e.positionWeight)) + " " +
           std::to_string(int(e.rotationWeight));
  }
  static std::string Poser(const HandPoser* p) {
    return Name(p->poseRoot) + (p->enabled() ? " on" : " off");
  }
  std::string Bend(FullBodyBipedChain arm) const {
    const IKBendConstraint& b = body->GetBendConstraint(arm);
    return Name(b.bendGoal) + " " + std::to_string(int(b.weight));
  }
  // Left hand, right hand, right poser, left poser, right elbow, left elbow.
  std::vector<std::string> Snapshot() const {
    // The order is fixed: the index passed to With counts along this list, and Slot names the
    // entries in the same order.
    return {Hand(FullBodyBipedEffector::LeftHand),
            Hand(FullBodyBipedEffector::RightHand),
            Poser(rightPoser),
            Poser(leftPoser),
            Bend(FullBodyBipedChain::RightArm),
            Bend(FullBodyBipedChain::LeftArm)};
  }
};

enum class Slot { LeftHand, RightHand, RightPoser, LeftPoser, RightBend, LeftBend };

// One slot to fill, the two effect flags, and the full snapshots expected after switching on and
// then off.
struct SetIkCase {
  const char* label;
  Slot slot;
  bool position, rotation;
  std::vector<std::string> on, off;
};

// State of a fresh rig. Both posers start enabled, so a poser that was not assigned to the pose
// has to read "- on" even after SetIk(false).
const std::vector<std::string> kUntouched = {"- 0 0", "- 0 0", "- on", "- on", "- 0", "- 0"};

// Replaces one entry of the untouched snapshot: With(1, "Grip 1 1") expects the right hand to
// change and the other five entries to stay as they were.
std::vector<std::string> With(std::size_t index, std::string value) {
  std::vector<std::string> v = kUntouched;
  v[index] = std::move(value);
  return v;
}

class SetIkTable : public ::testing::TestWithParam<SetIkCase> {};

// Fills a single slot, so the references for the other limbs stay empty and SetIk has to step over
// them without altering the solver.
TEST_P(SetIkTable, SwitchesOnlyWhatIsSet) {
  const SetIkCase& c = GetParam();
  PoseRig rig;
  StateIK& ik = *rig.ik;
  ik.Body = Ref<FullBodyBipedIK>(rig.body);
  ik.EffectPostion = c.position;
  ik.EffectRotation = c.rotation;
  switch (c.slot) {
    case Slot::LeftHand:
      ik.LeftHand = Ref<Transform>(rig.grip);
      break;
    case Slot::RightHand:
      ik.RightHand = Ref<Transform>(rig.grip);
      break;
    case Slot::RightPoser:
      ik.RightHandPoser = Ref<HandPoser>(rig.rightPoser);
      // A poser slot needs two references: the poser to switch and the transform whose shape it
      // copies.
      ik.RightHandPoseTransfrom = Ref<Transform>(rig.shape);
      break;
    case Slot::LeftPoser:
      ik.LeftHandPoser = Ref<HandPoser>(rig.leftPoser);
      ik.LeftHandPoseTransForm = Ref<Transform>(rig.shape);
      break;
    case Slot::RightBend:
      ik.RightHandBendGoal = Ref<Transform>(rig.elbow);
      break;
    case Slot::LeftBend:
      ik.LeftHandBendGoal = Ref<Transform>(rig.elbow);
      break;
  }
  ik.SetIk(true);
  EXPECT_EQ(rig.Snapshot(), c.on) << c.label << " on";
  // Switching off treats the parts differently. A hand keeps its target and only loses its weights
  // ("Grip 0 0"), while a poser drops its pose root and is disabled, and an elbow drops its goal
  // along with the weight.
  ik.SetIk(false);
  EXPECT_EQ(rig.Snapshot(), c.off) << c.label << " off";
}

// The rotation-only case expects "Grip 0 1", which shows that each flag governs its own weight.
// The poser and elbow cases have the position flag on, yet the hand entries stay at zero because
// no hand target is set.
INSTANTIATE_TEST_SUITE_P(
    StateIK, SetIkTable,
    ::testing::Values(
        SetIkCase{"left hand, position", Slot::LeftHand, true, false, With(0, "Grip 1 0"),
                  With(0, "Grip 0 0")},
        SetIkCase{"right hand, position and rotation", Slot::RightHand, true, true,
                  With(1, "Grip 1 1"), With(1, "Grip 0 0")},
        SetIkCase{"right hand, rotation only", Slot::RightHand, false, true, With(1, "Grip 0 1"),
                  With(1, "Grip 0 0")},
        SetIkCase{"right poser", Slot::RightPoser, true, false, With(2, "Shape on"),
                  With(2, "- off")},
        SetIkCase{"left poser", Slot::LeftPoser, true, false, With(3, "Shape on"),
                  With(3, "- off")},
        SetIkCase{"right elbow", Slot::RightBend, true, false, With(4, "Elbow 1"), With(4, "- 0")},
        SetIkCase{"left elbow", Slot::LeftBend, true, false, With(5, "Elbow 1"), With(5, "- 0")}));

TEST(StateIK, ThePlayersSolverIsFoundBelowThePlayer) {
  PoseRig rig;
  // Body is left empty on purpose; SetIk must fill it in from the player. The resulting "Grip 1 0"
  // also shows the defaults: position is applied, rotation is not.
  rig.ik->IsPlayer = true;
  rig.ik->RightHand = Ref<Transform>(rig.grip);
  rig.ik->SetIk(true);
  EXPECT_EQ(rig.ik->Body.get(), rig.body);
  EXPECT_EQ(rig.Hand(FullBodyBipedEffector::RightHand), "Grip 1 0");
}

TEST(StateIK, WithoutASolverTheHandsAreLoggedOnceAndThePosersStillSwitch) {
  PoseRig rig;
  rig.ik->RightHand = Ref<Transform>(rig.grip);
  rig.ik->RightHandPoser = Ref<HandPoser>(rig.rightPoser);
  rig.ik->RightHandPoseTransfrom = Ref<Transform>(rig.shape);
  LogCapture log;
  rig.ik->SetIk(true);
  rig.ik->SetIk(false);
  EXPECT_EQ(log.Count("no FullBodyBipedIK"), 1u);
  // The rig does have a solver, but the pose is neither given it nor marked as the player's. The
  // hand therefore stays untouched while the poser, which needs no solver, is still switched off.
  EXPECT_EQ(rig.Snapshot(), With(2, "- off"));
}

TEST(StateIK, AutomaticPosesFollowEnablingAndResetPoseGoesHome) {
  PoseRig rig;
  Transform& t = rig.ik->transform();
  // The component is already enabled when added, so it is disabled while the fields are filled in.
  // Enabling it afterwards is then the event that applies the pose, with no call to SetIk.
  rig.ik->enabled(false);
  rig.ik->Manual = false;
  rig.ik->RightHandBendGoal = Ref<Transform>(rig.elbow);
  rig.ik->Body = Ref<FullBodyBipedIK>(rig.body);
  rig.ik->enabled(true);
  EXPECT_EQ(rig.Bend(FullBodyBipedChain::RightArm), "Elbow 1");

  t.position({3, 0, 1});
  t.rotation(Quaternion::Euler(0, 90, 0));
  rig.ik->ResetPose();
  EXPECT_EQ(t.position(), Vector3::zero());
  EXPECT_EQ(t.rotation(), Quaternion::identity());
  // ResetPose does more than move the object back: it also releases the elbow goal that enabling
  // had set.
  EXPECT_EQ(rig.Bend(FullBodyBipedChain::RightArm), "- 0");
}

TEST(StateIK, SwitchesTheFollowerOnItsObject) {
  PoseRig rig;
  auto* follower = rig.ik->gameObject().AddComponent<_Vantle::TransformPositionLerp>();
  // The follower is never handed to the pose; SetIk has to reach it through the object they share.
  follower->m_Animator = Ref<Animator>(rig.animator);
  rig.ik->SetIk(true);
  EXPECT_TRUE(follower->LerpPosition);
  rig.ik->SetIk(false);
  EXPECT_FALSE(follower->LerpPosition);
}

}  // namespace
