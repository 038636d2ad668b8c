/*
 * Drives agents frame by frame through a small test yard and checks what gameplay code can
 * observe: pending paths, braking, warps, links, disabling and turning. SetDestination records a
 * request, the next world tick plans it, and later ticks move the agent and its transform. Each
 * test therefore loads a world, places an agent, and asks for a destination before it waits.
 * Waiting goes through RunUntil, usually with Arrived as the condition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/expect_vector.h"
#include "support/navigation_yard.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Frames until `done` holds, at most `limit` seconds; false when it never did.
template <class F>
bool RunUntil(World& world, F done, double limit = 20) {
  // The condition is tested before each tick, so one that already holds costs no frames, and once
  // more after the last tick. The default 20 seconds are about 1200 frames.
  for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
    if (done()) return true;
    world.Tick(kFrame);
  }
  return done();
}

// An agent that was never sent anywhere also passes: its remaining distance and velocity are both
// 0. Use this only after SetDestination has succeeded.
bool Arrived(const NavMeshAgent& agent) {
  return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
         agent.velocity() == Vector3::zero();
}

TEST(NavigationAgent, ThePathIsPendingUntilTheNextNavigationStep) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, 0});
  world.Tick(kFrame);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.f);

  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  // Infinity keeps a plain "remaining <= stopping" check from reporting arrival before the path
  // has been planned.
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  world.Tick(kFrame);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // The straight line from x = -5 to 5 is 10 long.
  EXPECT_GT(agent->remainingDistance(), 10.f) << "around the wall, not through it";
  EXPECT_GT(agent->velocity().magnitude(), 0.f);

  // Asking again for the same spot keeps the path; a new spot plans anew.
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->pathPending());
  ASSERT_TRUE(agent->SetDestination({5, 0, 1}));
  EXPECT_TRUE(agent->pathPending());
}

TEST(NavigationAgent, ArrivalBringsTheVelocityToExactlyZeroWithinTheStoppingDistance) {
  for (float stopping : {0.f, 0.5f, 2.f}) {
    SCOPED_TRACE(stopping);
    World world;
    yard::Load(world, false);
    NavMeshAgent* agent = yard::PlaceAgent({-5, 0, 0});
    agent->stoppingDistance = stopping;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    world.Tick(kFrame);
    ASSERT_TRUE(RunUntil(world, [&] { return Arrived(*agent); }));
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_LE(agent->remainingDistance(), stopping);
    // Together with the line above this brackets the stop: for a stopping distance of 2 the agent
    // rests between 1.5 and 2 from the goal, neither short of it nor too close.
    EXPECT_GT(agent->remainingDistance(), stopping - 0.5f) << "it braked near the distance";
    const Vector3 at = agent->transform().position();
    // Height is left out, since the distance in question is along the floor and the transform's y
    // may differ from the goal's.
    EXPECT_LE(Vector3::Distance({at.x, 0, at.z}, {5, 0, 0}), stopping + 0.01f);
    world.RunFor(1);
    EXPECT_EQ(agent->transform().position(), at) << "it stays";
  }
}

TEST(NavigationAgent, IsStoppedBrakesToRestAndKeepsThePath) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, -8});
  ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
  world.RunFor(1);
  ASSERT_GT(agent->velocity().magnitude(), 1.f);
  agent->isStopped = true;
  world.Tick(kFrame);
  EXPECT_GT(agent->velocity().magnitude(), 0.f) << "braking takes time";
  // Braking gets 2 seconds instead of the default 20, so an agent that merely coasts to its goal
  // is less likely to pass for a stopped one.
  ASSERT_TRUE(RunUntil(
      world, [&] { return agent->velocity() == Vector3::zero(); }, 2));
  const Vector3 held = agent->transform().position();
  world.RunFor(1);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_TRUE(agent->hasPath());
  // No new SetDestination follows: clearing the flag is enough to resume the path that was kept.
  agent->isStopped = false;
  ASSERT_TRUE(RunUntil(world, [&] { return Arrived(*agent); }));
  ExpectNear(agent->transform().position(), {5, 0, -8}, 0.1f);
}

TEST(NavigationAgent, WarpOffTheMeshIsRefusedAndOnItPlacesTheAgent) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, 0});
  world.Tick(kFrame);
  const Vector3 before = agent->transform().position();
  {
    LogCapture log;
    // A refused warp returns false, logs the spot and leaves the agent where it was.
    EXPECT_FALSE(agent->Warp({-5, 0, 40}));
    EXPECT_TRUE(log.Contains("Warp to (-5, 0, 40) refused"));
  }
  EXPECT_EQ(agent->transform().position(), before);

  // The request is still pending when the warp comes, so the checks below show that a warp cancels
  // it as well as stopping the agent. Without that, the agent would walk off from its new spot.
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->Warp({3, 0, -8}));
  ExpectNear(agent->transform().position(), {3, 0, -8}, 0.1f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST(NavigationAgent, AnAgentAwayFromAnyMeshRefusesADestination) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, 40});
  LogCapture log;
  // The goal is on the mesh; the refusal comes from where the agent stands.
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(log.Contains("SetDestination refused: the agent is not on the navigation mesh"));
  world.RunFor(0.5);
  // A tolerance of 0: the agent must not drift or be pulled towards the distant mesh.
  ExpectNear(agent->transform().position(), {-5, 0, 40}, 0);
}

TEST(NavigationAgent, TheLinkStopsTheAgentUntilItIsCompleted) {
  World world;
  yard::Load(world, true);
  NavMeshAgent* agent = yard::PlaceAgent({5, 0, 0});
  EXPECT_FALSE(agent->currentOffMeshLinkData().valid);
  ASSERT_TRUE(agent->SetDestination({30, 0, 0}));
  // Walking to the link takes many frames, and the agent reports it when it gets there. The link
  // data is copied out here because completing the link ends that state.
  ASSERT_TRUE(RunUntil(world, [&] { return agent->isOnOffMeshLink(); }));
  const OffMeshLinkData link = agent->currentOffMeshLinkData();
  EXPECT_TRUE(link.valid);
  ExpectNear(link.startPos, yard::kLinkStart, 0.2f, "start");
  ExpectNear(link.endPos, yard::kLinkEnd, 0.2f, "end");
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  world.RunFor(1);
  ExpectNear(agent->transform().position(), link.startPos, 1e-4f, "waits at the start");

  // The crossing is left to the caller: this call puts the agent at the far end at once, without a
  // tick, and the rest of the path then goes on without a new destination.
  agent->CompleteOffMeshLink();
  EXPECT_FALSE(agent->isOnOffMeshLink());
  ExpectNear(agent->transform().position(), link.endPos, 1e-4f, "across");
  ASSERT_TRUE(RunUntil(world, [&] { return Arrived(*agent); }));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  ExpectNear(agent->transform().position(), {30, 0, 0}, 0.1f);
}

TEST(NavigationAgent, ADisabledAgentKeepsStillAndStartsAfreshWhenEnabled) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, -8});
  ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
  world.RunFor(0.5);
  // Disabled in mid-walk, so there is speed and a path that must not carry on.
  agent->enabled(false);
  const Vector3 held = agent->transform().position();
  world.RunFor(1);
  EXPECT_EQ(agent->transform().position(), held);

  agent->transform().position({-5, 0, 8});  // moved while off, as a level start does
  agent->enabled(true);
  // The old path started somewhere else, so enabling drops it and the caller has to set a
  // destination again. The new one is planned from the moved position.
  EXPECT_FALSE(agent->hasPath());
  ASSERT_TRUE(agent->SetDestination({-5, 0, 4}));
  ASSERT_TRUE(RunUntil(world, [&] { return Arrived(*agent); }));
  ExpectNear(agent->transform().position(), {-5, 0, 4}, 0.1f);
}

TEST(NavigationAgent, AMoveOfTheTransformFromElsewhereIsFollowed) {
  World world;
  yard::Load(world, false);
  NavMeshAgent* agent = yard::PlaceAgent({-5, 0, -8});
  world.Tick(kFrame);
  // Written straight to the transform, bypassing the agent. The tick after it is what lets the
  // agent notice and bring nextPosition into line.
  agent->transform().position({-3, 0, -7});
  world.Tick(kFrame);
  ExpectNear(agent->nextPosition(), {-3, 0, -7}, 0.1f, "slid to it");
  agent->transform().position({3, 0, -7});  // beyond the wall's end: too far to slide
  world.Tick(kFrame);
  ExpectNear(agent->nextPosition(), {3, 0, -7}, 0.1f, "placed at it");
}

TEST(NavigationAgent, TurningFollowsTheWayItMovesAtTheAngularSpeed) {
  struct Case {
    bool updateRotation;
    float angularSpeed;
    float maxTurnAfterOneFrame;  // degrees
  };
  // One frame at 120 degrees per second allows 120 / 60 = 2 degrees. At 6000 it allows 100, more
  // than the quarter turn needed, so the turn may finish in one frame. With updateRotation off
  // nothing may turn at all.
  const Case cases[] = {{true, 120, 2.01f}, {true, 6000, 100}, {false, 6000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angularSpeed);
    World world;
    yard::Load(world, false);
    NavMeshAgent* agent = yard::PlaceAgent({-5, 0, -8});
    agent->updateRotation = c.updateRotation;
    agent->angularSpeed = c.angularSpeed;
    // Facing +Z, sent along +X.
    ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
    world.Tick(kFrame);
    const float turned = Quaternion::Angle(Quaternion::identity(), agent->transform().rotation());
    EXPECT_LE(turned, c.maxTurnAfterOneFrame);
    world.RunFor(2);
    // The dot product is 1 when the agent faces straight along +X, its direction of travel.
    const float facing = Vector3::Dot(agent->transform().forward(), Vector3::right());
    if (c.updateRotation)
      EXPECT_NEAR(facing, 1.f, 1e-3f);
    else
      EXPECT_EQ(agent->transform().rotation(), Quaternion::identity());
  }
}

TEST(NavigationAgent, AnAgentOnARebakedMeshPlansAgain) {
  World world;
  world.RegisterScene("Yard", [] { yard::BuildFloorAndWall(); });
  world.RegisterScene("Island", [] { yard::BuildIsland(); });
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync("Yard");
  NavMeshAgent* agent = nullptr;
  // Loaded additively so that the yard stays in place under the agent. Each scene is separate so
  // that the island can arrive later by itself.
  world.LoadSceneNow(
      "Agent",
      [&] {
        agent = yard::PlaceAgent({-5, 0, -8});
      },
      LoadSceneMode::Additive);
  ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
  world.RunFor(0.5);
  // This arrives while the agent is half a second into its walk. One tick later it must have a
  // path again, and it must still reach the goal it was first given, without being asked twice.
  SceneManager::LoadSceneAsync("Island", LoadSceneMode::Additive);
  world.Tick(kFrame);
  EXPECT_TRUE(agent->hasPath());
  ASSERT_TRUE(RunUntil(world, [&] { return Arrived(*agent); }));
  ExpectNear(agent->transform().position(), {5, 0, -8}, 0.1f);
}

}  // namespace
