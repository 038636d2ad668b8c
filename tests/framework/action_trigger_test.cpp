/*
 * Each test starts from a TriggerRig, optionally gives its trigger a pose through WithPose, calls
 * SetAction or StopAction, and then advances whole frames. The outcome is read from three places:
 * the root transform, the trigger's PositionSet flag and the game manager's m_TickUpdate list,
 * which holds the trigger while a placement runs. WithPose has to come before SetAction, since a
 * start without a pose queues no placement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/StateIK.h"
#include "characters/action_rig.h"
#include "framework/AnimationEventTriggers.h"
#include "platform/ik/hand_poser.h"
#include "support/expect_vector.h"

using _Vantle::ActionTrigger;
using action_test::ActionRig;

namespace {

// Away from the origin, so that a root reset to zero can't be mistaken for one held on the pose.
const Vector3 kPosePosition{2, 0, 5};
const Quaternion kPoseRotation = Quaternion::Euler(0, 90, 0);

// The members are initialized after the ActionRig base, which supplies MakeTrigger and hero. root
// is a reference into hero, so it is usable only while hero exists.
struct TriggerRig : ActionRig {
  ActionTrigger* trigger = MakeTrigger("Wave");
  Transform& root = hero->transform();

  TriggerRig() { Frames(1); }
  // With lerp false the trigger snaps to the pose and holds it for 30 frames; with lerp true it
  // eases toward it for 120.
  void WithPose(bool lerp) {
    trigger->TeleportPosition = Ref<Transform>(MakePose(kPosePosition, kPoseRotation));
    trigger->Lerp = lerp;
  }
  bool OnPose() const {
    return root.position() == kPosePosition && root.rotation() == kPoseRotation;
  }
};

TEST(ActionTrigger, ASnapHoldsThePoseForHalfASecondThenLetsGo) {
  TriggerRig rig;
  rig.WithPose(false);
  rig.trigger->SetAction();
  // Each pass runs the frame first, checks the pose, then moves the root away, so the next pass
  // succeeds only if the trigger writes the pose again. Thirty frames of a sixtieth make the half
  // second.
  for (int frame = 1; frame <= 30; ++frame) {
    rig.Frames(1);
    ASSERT_TRUE(rig.OnPose()) << "frame " << frame;
    rig.root.position({0, 0, 0});  // animation and physics pull away every frame
  }
  EXPECT_TRUE(rig.trigger->PositionSet);
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());
  // Frame 31 must leave the root at the zero set by the last pass.
  rig.Frames(1);
  EXPECT_EQ(rig.root.position(), Vector3::zero());
}

TEST(ActionTrigger, AnEaseCoversAThirtiethOfTheRestEachFrameForTwoSeconds) {
  TriggerRig rig;
  rig.WithPose(true);
  // An offset of 30 makes a thirtieth exactly one unit, so the first frame goes from 30 to 29.
  rig.root.position(kPosePosition + Vector3(0, 0, 30));
  rig.trigger->SetAction();
  rig.Frames(1);
  ExpectNear(rig.root.position(), kPosePosition + Vector3(0, 0, 29), 1e-4f, "after one frame");
  // Frames 1 + 118 = 119 are one short of two seconds; the next one finishes. By then about 30 *
  // (29/30)^120, or 0.5 units, still remain.
  rig.Frames(118);
  EXPECT_FALSE(rig.trigger->PositionSet);
  rig.Frames(1);
  EXPECT_TRUE(rig.trigger->PositionSet);
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());
  EXPECT_FALSE(rig.OnPose());  // two seconds end the ease wherever the character is
}

TEST(ActionTrigger, AnEaseNeverOvershoots) {
  TriggerRig rig;
  rig.WithPose(true);
  rig.trigger->LerpSpeed = 100;
  rig.root.position({9, 9, 9});
  rig.trigger->SetAction();
  rig.Frames(1);
  EXPECT_TRUE(rig.OnPose());
  // Further frames must not carry the root past the pose it has already reached.
  rig.Frames(60);
  EXPECT_TRUE(rig.OnPose());
}

TEST(ActionTrigger, StartingAgainMidPlacementJoinsOnceAndHoldsFromTheSecondStart) {
  TriggerRig rig;
  rig.WithPose(false);
  rig.trigger->SetAction();
  rig.Frames(18);  // 0.3 s
  rig.trigger->SetAction();
  EXPECT_EQ(rig.gm->m_TickUpdate.size(), 1u);
  // 18 + 29 = 47 frames since the first start, well past its 30, yet the hold goes on because the
  // second start counts anew. Frame 30 after that start ends it.
  rig.Frames(29);
  EXPECT_FALSE(rig.trigger->PositionSet);
  rig.Frames(1);
  EXPECT_TRUE(rig.trigger->PositionSet);
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());
}

TEST(ActionTrigger, StoppingLeavesTheActionAtOnceWhileTheEaseRunsOn) {
  TriggerRig rig;
  rig.WithPose(true);
  rig.trigger->SetAction();
  rig.Frames(6);
  EXPECT_TRUE(rig.animator->GetBool("Action"));
  rig.trigger->StopAction();
  EXPECT_FALSE(rig.animator->GetBool("Action"));
  // 6 + 100 = 106 frames leave the ease unfinished, and 14 more reach the same 120 as without a
  // stop.
  rig.Frames(100);
  EXPECT_FALSE(rig.trigger->PositionSet);
  rig.Frames(14);
  EXPECT_TRUE(rig.trigger->PositionSet);
}

TEST(ActionTrigger, StartAndStopSwitchTheHandPoseAndRaiseTheirLists) {
  TriggerRig rig;
  auto* ik = GameObject::Create("Pose")->AddComponent<_Vantle::StateIK>();
  auto* poser = GameObject::Create("Poser")->AddComponent<HandPoser>();
  ik->RightHandPoser = Ref<HandPoser>(poser);
  rig.trigger->Ik = Ref<_Vantle::StateIK>(ik);
  std::vector<std::string> raised;
  // No frame runs in this test, so the hand pose and both lists must react inside SetAction and
  // StopAction themselves.
  rig.trigger->OnActionStart.AddListener([&] { raised.push_back("start"); });
  rig.trigger->OnActionStop.AddListener([&] { raised.push_back("stop"); });

  rig.trigger->SetAction();
  EXPECT_TRUE(poser->enabled());
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());  // no pose: no placement
  rig.trigger->StopAction();
  EXPECT_FALSE(poser->enabled());
  EXPECT_EQ(raised, (std::vector<std::string>{"start", "stop"}));
}

TEST(ActionTrigger, AnActionWithoutATableKeepsThePreviousOne) {
  TriggerRig rig;
  auto* table = GameObject::Create("Table")->AddComponent<_Vantle::AnimationEventTriggers>();
  rig.trigger->AnimationEvents = Ref<_Vantle::AnimationEventTriggers>(table);
  rig.trigger->SetAction();
  EXPECT_EQ(rig.behavior->AnimationTriggers(), table);
  // This trigger is given no table. It becomes the current trigger, but the behavior keeps the
  // table of the one before.
  ActionTrigger* plain = rig.MakeTrigger("None");
  plain->SetAction();
  EXPECT_EQ(rig.behavior->AnimationTriggers(), table);
  EXPECT_EQ(rig.behavior->CurrentTrigger(), plain);
}

TEST(ActionTrigger, ThePlayersBehaviorIsFoundOnceAndKept) {
  TriggerRig rig;
  ActionTrigger* trigger = rig.MakeTrigger("Wave");
  trigger->Behavior = nullptr;
  trigger->IsPlayer = true;
  trigger->SetAction();
  EXPECT_EQ(trigger->Behavior.get(), rig.behavior);
  // With Player gone there is nothing to look up again, so StopAction can clear "Action" only
  // through the reference kept by SetAction.
  rig.gm->Player = nullptr;
  trigger->StopAction();
  EXPECT_EQ(trigger->Behavior.get(), rig.behavior);
  EXPECT_FALSE(rig.animator->GetBool("Action"));
}

TEST(ActionTrigger, WithoutABehaviorNothingHappensAndItIsLoggedOnce) {
  TriggerRig rig;
  // A pose is set so that the empty tick list below is due to the absent behavior and not to an
  // absent pose.
  rig.WithPose(false);
  rig.trigger->Behavior = nullptr;
  bool started = false;
  rig.trigger->OnActionStart.AddListener([&] { started = true; });
  LogCapture log;
  rig.trigger->SetAction();
  rig.trigger->StopAction();
  EXPECT_EQ(log.Count("no HumanoidBehavior"), 1u);
  EXPECT_FALSE(started);
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());
}

TEST(ActionTrigger, WithoutAGameManagerThePlacementIsLoggedOnceAndSkipped) {
  TriggerRig rig;
  rig.WithPose(false);
  Destroy(&rig.gm->gameObject());
  rig.root.position({0, 0, 0});
  LogCapture log;
  // Two starts share a single log entry.
  rig.trigger->SetAction();
  rig.trigger->SetAction();
  rig.Frames(2);
  EXPECT_EQ(log.Count("no GameManager to place the character"), 1u);
  EXPECT_TRUE(rig.animator->GetBool("Action"));  // the action itself still plays
  EXPECT_EQ(rig.root.position(), Vector3::zero());
}

TEST(ActionTrigger, DestroyedMidPlacementIsNeverTickedAgain) {
  TriggerRig rig;
  rig.WithPose(false);
  rig.trigger->SetAction();
  rig.Frames(3);
  // Three frames into a hold of 30, so a trigger that was still ticked would pull the root back
  // from zero.
  Destroy(&rig.trigger->gameObject());
  rig.root.position({0, 0, 0});
  rig.Frames(3);
  EXPECT_EQ(rig.root.position(), Vector3::zero());
}

}  // namespace
