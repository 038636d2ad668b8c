/*
 * Puts a guard in a small yard, asks its look and chase conditions about a player placed around
 * it, and reads the answer from the animator. The first test calls the look condition once by
 * hand, after one frame in which the controller has found the player. The second hangs a condition
 * on a state's transition and lets the controller ask it frame after frame. Both clear the guard's
 * target after the first frame so that it stands still.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/ChaseCondition.h"
#include "characters/LookForPlayerCondition.h"
#include "guard_rig.h"

namespace {

using guard_test::GuardRig;

// The guard stands clear of the yard's wall facing +z with its eyes 1 m up; the player, placed
// relative to it, floats at eye height so the sight ray runs level.
const Vector3 kGuardAt{-5, 0, 0};

GuardRig::Options AtOrigin(const Vector3& player) {
  GuardRig::Options o;
  o.guardAt = kGuardAt;
  // Table offsets are relative to the guard: {0, 1, 5} becomes {-5, 1, 5} in the world.
  o.playerAt = kGuardAt + player;
  return o;
}

TEST(GuardPerception, SightAndHearingTable) {
  struct Case {
    const char* name;
    Vector3 player;
    float viewRadius;
    bool wall;
    bool lookingAroundBefore;
    bool expected;
    bool lookingAroundAfter;
    const char* fadesTo;  // null: no cross-fade
  };
  const std::vector<Case> cases = {
      {"beyond the view radius, within hearing: never heard",
       {0, 1, -2.5f},
       2,
       false,
       true,
       false,
       true,
       nullptr},
      {"in front and visible", {0, 1, 5}, 8, false, true, true, false, "Detect"},
      {"in front behind a wall: the ray hits the wall",
       {0, 1, 5},
       8,
       true,
       true,
       false,
       true,
       nullptr},
      {"behind, between the two hearing radii",
       {0, 1, -4.5f},
       8,
       false,
       false,
       false,
       true,
       nullptr},
      {"behind, inside the close radius",
       {0, 1, -2},
       8,
       false,
       true,
       true,
       false,
       "DetectFromBack"},
      {"exactly half the view angle counts as behind",
       {4, 1, 0},
       8,
       false,
       false,
       false,
       true,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardRig rig(AtOrigin(c.player));
    // The cover is centred at eye height 2.5 m ahead, halfway to the player at 5 m, so it cuts the
    // level sight ray.
    if (c.wall) yard::StaticBox("Cover", kGuardAt + Vector3(0, 1, 2.5f), {4, 2, 0.5f});
    rig.ai->CurrentState = rig.State("Idle");
    rig.Run(1);
    ASSERT_EQ(rig.ai->Player(), &rig.player->transform());
    rig.ai->target = nullptr;  // the guard stands

    _Vantle::LookForPlayerCondition sense;
    sense.viewRadius = c.viewRadius;
    sense.hearCloseRadius = 3;
    sense.hearFarRadius = 6;
    sense.viewAngle = 180;
    // The bool is preset so that both directions show: the player heard at 4.5 m must raise it
    // from false, and the player found at 5 m must lower it from true.
    rig.animator->SetBool("LookingAround", c.lookingAroundBefore);
    EXPECT_EQ(sense.Condition(*rig.ai), c.expected);
    EXPECT_EQ(rig.animator->GetBool("LookingAround"), c.lookingAroundAfter);
    // The condition only asks for the cross-fade. After one more frame the fade is under way, so
    // its goal is the next animator state and not yet the current one.
    rig.Run(1);
    if (c.fadesTo)
      EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName(c.fadesTo));
    else
      EXPECT_FALSE(rig.animator->IsInTransition(0));
  }
}

// Conditions ask for their state every frame while it is not yet current; the animator ignores
// a fade to the destination already in progress, so the fade completes.
TEST(GuardPerception, AFadeAskedForEveryFrameStillCompletes) {
  struct Case {
    const char* name;
    Vector3 player;
    bool bySight;
    const char* state;
  };
  const std::vector<Case> cases = {{"seen", {0, 1, 5}, true, "Detect"},
                                   {"out of chase range", {0, 1, 20}, false, "TargetLost"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardRig rig(AtOrigin(c.player));
    _Vantle::LookForPlayerCondition sense;
    sense.viewRadius = 8;
    sense.viewAngle = 90;
    _Vantle::ChaseCondition chase;
    _Vantle::AIState* watch = rig.State("Watch");
    _Vantle::AICondition* condition = c.bySight ? static_cast<_Vantle::AICondition*>(&sense)
                                                : static_cast<_Vantle::AICondition*>(&chase);
    // Both outcomes yield the marker, so the guard stays in Watch and the condition is asked again
    // in the next frame.
    watch->Transitions = {_Vantle::AITransition{condition, rig.marker, rig.marker}};
    rig.ai->CurrentState = watch;
    rig.Run(1);
    rig.ai->target = nullptr;
    // Thirty frames are half a second. If a repeated request restarted the fade, the old state
    // would still be current here.
    rig.Run(30);
    EXPECT_TRUE(rig.In(c.state));
  }
}

}  // namespace
