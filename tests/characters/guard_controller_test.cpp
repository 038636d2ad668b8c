#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CaughtAction.h"
#include "characters/ChaseAction.h"
#include "characters/PatrolAction.h"
#include "characters/TargetCaughtCondition.h"
#include "guard_rig.h"

namespace {

using guard_test::GuardRig;
using guard_test::kFrame;

struct Stay {
  int waypoint;
  double began;
  double ended = -1;
};

TEST(GuardPatrol, VisitsTheLoopInOrderAndWaitsEachWaypointsTime) {
  GuardRig rig;
  rig.Loop({{{-5, 0, -8}, 0.5f}, {{-5, 0, -5}, 1.f}, {{-7, 0, -5}, 0.25f}});
  rig.ai->StoppingDistance = 0.3f;
  _Vantle::PatrolAction patrol;
  _Vantle::AIState* state = rig.State("Patrol");
  state->Actions = {&patrol};
  rig.ai->CurrentState = state;

  std::vector<Stay> stays;
  float fastest = 0;
  for (int frame = 0; frame < 60 * 40 && stays.size() < 4; ++frame) {
    const int before = rig.ai->CurrentWaypoint();
    const bool stayed = rig.ai->Stay();
    rig.world.Tick(kFrame);
    fastest = std::max(fastest, rig.agent->velocity().magnitude());
    if (!stayed && rig.ai->Stay()) stays.push_back({before, Time::time()});
    if (stayed && !rig.ai->Stay()) stays.back().ended = Time::time();
  }
  ASSERT_EQ(stays.size(), 4u);
  const std::vector<int> order = {stays[0].waypoint, stays[1].waypoint, stays[2].waypoint,
                                  stays[3].waypoint};
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
  const double waits[] = {0.5, 1.0, 0.25};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(stays[i].ended - stays[i].began, waits[i], kFrame + 1e-6);
  }
  EXPECT_FLOAT_EQ(rig.agent->speed, 0.5f);
  EXPECT_LE(fastest, 0.5f + 1e-4f);
  EXPECT_GT(fastest, 0.4f) << "patrol walks at the agent's patrol speed";
}

TEST(GuardChase, RunsAtChaseSpeedAndCaughtStartsTheCutSceneOnceThoughAskedEveryFrame) {
  GuardRig::Options o;
  o.playerAt = {-5, 0, -3};
  GuardRig rig(o);
  rig.ai->StoppingDistance = 0.5f;
  rig.ai->m_TimlineController = rig.guard->AddComponent<_Vantle::TimelineController>();
  _Vantle::ChaseAction chase;
  _Vantle::CaughtAction caughtAction;
  _Vantle::TargetCaughtCondition reach;
  _Vantle::AIState* chasing = rig.State("Chase");
  _Vantle::AIState* caught = rig.State("Caught");
  chasing->Actions = {&chase};
  chasing->Transitions = {_Vantle::AITransition{&reach, caught, rig.marker}};
  caught->Actions = {&caughtAction};
  rig.ai->CurrentState = chasing;
  rig.ai->target = nullptr;  // the chase action, not the start-up, picks the player

  LogCapture log;
  float fastest = 0;
  for (int frame = 0; frame < 60 * 20 && rig.ai->CurrentState.get() != caught; ++frame) {
    rig.world.Tick(kFrame);
    fastest = std::max(fastest, rig.agent->velocity().magnitude());
  }
  ASSERT_EQ(rig.ai->CurrentState.get(), caught);
  EXPECT_FLOAT_EQ(rig.agent->speed, 1.f);
  EXPECT_GT(fastest, 0.9f);
  EXPECT_LE(fastest, 1.f + 1e-4f);
  EXPECT_LT(
      Vector3::Distance(rig.guard->transform().position(), rig.player->transform().position()),
      1.f);
  // The rig's cut-scene has no director: the caught state asks on every frame, and the
  // controller says so once.
  const char* kNoDirector = "TimelineController.Play: playableDirector is not set";
  EXPECT_EQ(log.Count(kNoDirector), 0u);
  rig.Run(5);
  EXPECT_EQ(log.Count(kNoDirector), 1u);
  EXPECT_TRUE(rig.look && rig.look->weight == 1.f) << "the head follows the player";
}

// Runs frames until the agent stands still, at most thirty seconds.
void RunUntilStill(GuardRig& rig) {
  for (int i = 0; i < 60 * 30; ++i) {
    rig.world.Tick(kFrame);
    if (!rig.agent->pathPending() && rig.agent->velocity() == Vector3::zero()) return;
  }
}

// The agent on its own: the controller took it at start and is then switched off, so neither the
// body nor the glue moves it.
TEST(GuardController, ReachDestinationTable) {
  GuardRig rig;
  rig.ai->CurrentState = rig.State("Idle");
  rig.Run(1);
  rig.ai->enabled(false);
  NavMeshAgent& agent = *rig.agent;
  agent.stoppingDistance = 2;
  agent.speed = 1;

  // Pending until the next navigation step.
  ASSERT_TRUE(agent.SetDestination({-5, 0, 0}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_FALSE(rig.ai->ReachDestination());

  // On the way, within a stopping distance raised past what is left: not reached while the agent
  // still brakes.
  rig.Run(60);
  ASSERT_GT(agent.velocity().magnitude(), 0.f);
  agent.stoppingDistance = 100;
  EXPECT_FALSE(rig.ai->ReachDestination());
  rig.Run(1);
  EXPECT_GT(agent.velocity().magnitude(), 0.f) << "still braking";
  EXPECT_FALSE(rig.ai->ReachDestination());
  RunUntilStill(rig);
  EXPECT_TRUE(rig.ai->ReachDestination());

  // Exactly at the stopping distance counts; a hair beyond it does not.
  agent.stoppingDistance = 2;
  ASSERT_TRUE(agent.SetDestination({-5, 0, 6}));
  RunUntilStill(rig);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  const float left = agent.remainingDistance();
  EXPECT_NEAR(left, 2.f, 0.01f);
  agent.stoppingDistance = left;
  EXPECT_TRUE(rig.ai->ReachDestination());
  agent.stoppingDistance = left - 1e-3f;
  EXPECT_FALSE(rig.ai->ReachDestination());

  // A partial path (the island has no link) is never reached, even standing at its end.
  agent.stoppingDistance = 100;
  ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
  rig.Run(1);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
  RunUntilStill(rig);
  EXPECT_FALSE(rig.ai->ReachDestination());

  // No path at all reads as invalid.
  agent.ResetPath();
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(rig.ai->ReachDestination());
}

TEST(GuardController, TheAgentIsSnappedToTheBodyUpToHalfAMetreAndWarpedBeyond) {
  struct Case {
    float apart;
    bool keepsPath;
  };
  for (const Case& c : {Case{0.5f, true}, Case{0.51f, false}}) {
    SCOPED_TRACE(c.apart);
    GuardRig rig;
    rig.ai->CurrentState = rig.State("Idle");
    rig.Run(2);
    rig.ai->target = nullptr;
    ASSERT_TRUE(rig.agent->SetDestination({-5, 0, 5}));
    rig.agent->isStopped = true;
    rig.Run(2);
    ASSERT_TRUE(rig.agent->hasPath());
    const Vector3 body = rig.guard->transform().position();
    rig.agent->transform().position(body + Vector3(c.apart, 0, 0));
    rig.world.Tick(0.021);
    EXPECT_EQ(rig.agent->hasPath(), c.keepsPath) << "a warp drops the path";
    // The agent stands on the mesh surface, a little above the floor.
    Vector3 apart = rig.agent->transform().position() - rig.guard->transform().position();
    apart.y = 0;
    EXPECT_LT(apart.magnitude(), 1e-3f);
  }
}

TEST(GuardFaults, SetUpErrorsAreLoggedOnceAndTheGuardStands) {
  struct Case {
    const char* name;
    std::vector<std::pair<Vector3, float>> loop;  // negative wait: no timer
    bool withLookAt;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"empty patrol loop", {}, true, "patrol loop is unset, empty or shorter than waypoint 0"},
      {"waypoint without its timer",
       {{{-5, 0, -8}, -1.f}, {{-5, 0, -6}, 0.f}},
       true,
       "waypoint 0 has no WaypointPatrolTimer; the guard does not stay"},
      {"missing look-at solver",
       {{{-5, 0, -8}, 0.f}},
       false,
       "no look-at solver on the guard or its children"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    GuardRig::Options o;
    o.withLookAt = c.withLookAt;
    GuardRig rig(o);
    rig.Loop(c.loop);
    _Vantle::PatrolAction patrol;
    _Vantle::AIState* state = rig.State("Patrol");
    state->Actions = {&patrol};
    rig.ai->CurrentState = state;
    rig.Run(120);
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("AIController on Guard"), 1u) << ::testing::PrintToString(log.Texts());
    if (c.loop.empty()) {
      EXPECT_EQ(rig.ai->target, nullptr);
      EXPECT_LT(Vector3::Distance(rig.guard->transform().position(), {-5, 0, -8}), 0.05f);
    }
  }
}

}  // namespace
