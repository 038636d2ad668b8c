// The companion that follows the player and hops across links, and the cat on its route.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/AIFollower.h"
#include "characters/CatAI.h"
#include "platform/animation/animator.h"
#include "platform/ik/grounders.h"
#include "support/expect_vector.h"
#include "support/navigation_yard.h"

namespace {

std::unique_ptr<RuntimeAnimatorController> CompanionController() {
  auto controller = std::make_unique<RuntimeAnimatorController>();
  controller->AddLayer("Base Layer");
  controller->Layer(0).AddState("Idle");
  controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
  controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
  return controller;
}

// Stands a follower at (6, 0, 0) in the yard with a player to go after. The fixture owns the
// controller and hands the animator a bare pointer, so the controller has to stay a member while
// frames run.
struct Companion : ::testing::Test {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller = CompanionController();
  Transform* player = nullptr;
  AIFollower* follower = nullptr;

  void SetUp() override {
    yard::Load(world, true);
    player = &GameObject::Create("Player")->transform();
    // The agent and the animator go on before the follower, which needs both and switches itself
    // off without them.
    NavMeshAgent* agent = yard::PlaceAgent(Vector3(6, 0, 0));
    agent->gameObject().AddComponent<Animator>()->runtimeAnimatorController(controller.get());
    follower = agent->gameObject().AddComponent<AIFollower>();
    follower->player = player;
  }
};

// The follow distance is 2 and the comparison is strict: a player 2 away gives the follower no
// path, one 2.1 away does.
TEST_F(Companion, ExactlyAtTheFollowDistanceItAsksForNoPath) {
  player->position(Vector3(6, 0, 0));
  world.RunFrames(1);
  ASSERT_FALSE(follower->agent->hasPath());
  // At the agent's own height, which stands a little above the floor.
  const Vector3 at = follower->transform().position();
  // Measuring from the follower's real position keeps height out of the distance. With a height
  // gap of 0.1, an offset of 2 along x would already be about 2.0025 away and start a path.
  player->position(at + Vector3(2, 0, 0));
  world.RunFrames(5);
  EXPECT_FALSE(follower->agent->hasPath());
  player->position(at + Vector3(2.1f, 0, 0));
  world.RunFrames(5);
  EXPECT_TRUE(follower->agent->hasPath());
  // The destination is the player's own place, 6 + 2.1 = 8.1, not a point short of it by the
  // follow distance.
  EXPECT_NEAR(follower->agent->destination().x, 8.1f, 0.05f);
}

// The hop is a straight line from link start to link end, raised by half a sine wave that is 0 at
// both ends and 1 in the middle. A frame of 0.125 s advances it by a quarter, so it lasts 0.5 s.
TEST_F(Companion, HopsAcrossALinkOnAnArcAndCompletesItInTheFifthFrame) {
  player->position(Vector3(30, 0, 0));  // on the island
  int frames = 0;
  // 400 frames are 50 simulated seconds; the cap turns a follower that never arrives into a failed
  // assertion instead of an endless loop.
  while (!follower->isJumping && frames < 400) {
    world.Tick(0.125);
    ++frames;
  }
  ASSERT_TRUE(follower->isJumping) << "never reached the link";
  Transform& body = follower->transform();
  // Copied while the agent is still on the link, because it has left it once the hop completes.
  const OffMeshLinkData link = follower->agent->currentOffMeshLinkData();
  // Placed in the frame that found the link (t = 0), then at 0.125, 0.25 and 0.375.
  const std::vector<float> heights = {0.f, 0.7071f, 1.f, 0.7071f};
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const float share = 0.25f * static_cast<float>(i);
    const Vector3 expected =
        link.startPos + (link.endPos - link.startPos) * share + Vector3::up() * heights[i];
    ExpectNear(body.position(), expected, 1e-3f, ("hop step " + std::to_string(i)).c_str());
    EXPECT_TRUE(follower->isJumping);
    // Ticking last means pass i compares the body after i further frames. The tick of the last
    // pass brings the share to 1 and ends the hop.
    world.Tick(0.125);
  }
  EXPECT_FALSE(follower->isJumping);
  EXPECT_FALSE(follower->agent->isOnOffMeshLink());
}

TEST(CompanionSetUp, WithoutItsAgentItSaysSoAndSwitchesOff) {
  World world;
  LogCapture log;
  auto* follower = GameObject::Create("Partner")->AddComponent<AIFollower>();
  world.RunFrames(2);
  EXPECT_FALSE(follower->enabled());
  EXPECT_EQ(log.Count("needs a NavMeshAgent and an Animator"), 1u);
}

std::unique_ptr<RuntimeAnimatorController> CatController() {
  auto controller = std::make_unique<RuntimeAnimatorController>();
  controller->AddLayer("Base Layer");
  controller->Layer(0).AddState("Grounded");
  for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg"})
    controller->AddParameter(f, AnimatorControllerParameterType::Float);
  for (const char* b : {"Crouch", "OnGround"})
    controller->AddParameter(b, AnimatorControllerParameterType::Bool);
  return controller;
}

// Tests call Make themselves because they need different route lengths and start heights. Until
// then cat and route are null.
struct Cat : ::testing::Test {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller = CatController();
  CatAI* cat = nullptr;
  GameObject* route = nullptr;

  // A cat standing on the yard's floor; its agent on a child, as placed in a scene.
  void Make(int waypoints, const Vector3& at = Vector3(-5, 0, 5)) {
    yard::Load(world, false);
    route = GameObject::Create("Route");
    // The points all lie where the cat stands, so it reaches them without walking and the tests
    // see only how the next one is chosen.
    for (int i = 0; i < waypoints; ++i)
      GameObject::Create("Point" + std::to_string(i), &route->transform())
          ->transform()
          .position(at);
    GameObject* go = GameObject::Create("Cat");
    go->transform().position(at);
    go->AddComponent<Animator>()->runtimeAnimatorController(controller.get());
    auto* body = go->AddComponent<Rigidbody>();
    // No collider is added here to hold the cat up, so engine gravity is off.
    body->useGravity = false;
    go->AddComponent<GrounderQuadruped>();
    GameObject::Create("Planner", &go->transform())->AddComponent<NavMeshAgent>();
    cat = go->AddComponent<CatAI>();
    cat->CatWaypointsContainer = route;
    cat->GroundMask = LayerMask(Physics::AllLayers);
  }
};

TEST_F(Cat, ItsPlannerGoesToTheRootUnderItsOwnName) {
  Make(1);
  world.RunFrames(1);
  ASSERT_TRUE(cat->ai);
  EXPECT_EQ(cat->ai->gameObject().name, "Cat Agent");
  // As a child the agent would be carried along whenever the cat moves; at the root it keeps its
  // own position.
  EXPECT_EQ(cat->ai->transform().parent(), nullptr);
  EXPECT_FALSE(cat->ai->updateRotation);
  EXPECT_FALSE(cat->ai->updateUpAxis);
}

TEST_F(Cat, StandingOnEveryPointItWalksTheRouteInOrderAndLoops) {
  Make(3);
  std::vector<int> visited;
  for (int frame = 0; frame < 200 && visited.size() < 5; ++frame) {
    world.RunFrames(1);
    // Only changes are stored, so it does not matter how many frames a point lasts. Five entries
    // cover the wrap from 2 back to 0.
    if (visited.empty() || visited.back() != cat->currentPoint)
      visited.push_back(cat->currentPoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(Cat, AOneWaypointRouteKeepsItThere) {
  Make(1);
  world.RunFrames(30);
  EXPECT_EQ(cat->currentPoint, 0);
  EXPECT_EQ(cat->target.get(), route->transform().GetChild(0));
}

TEST_F(Cat, OnlyTheFrontRayHittingPutsItHalfwayToThatHit) {
  Make(1);
  world.RunFrames(1);
  // Slightly sunk at the floor's edge, facing back onto the floor: the front ray (x = 9.65)
  // meets the floor at y = 0, the back one (x = 10.05) is past the ledge.
  cat->transform().SetPositionAndRotation(Vector3(9.85f, -0.02f, 0), Quaternion::Euler(0, -90, 0));
  // The pose was written straight to the transform; physics has to learn of it before Move casts
  // its rays.
  Physics::SyncTransforms();
  cat->Move(Vector3(), false, false);
  ExpectNear(cat->transform().position(), Vector3((9.65f + 9.85f) / 2, -0.01f, 0), 1e-3f,
             "halfway between the hit and where it stood");
}

TEST_F(Cat, AWholeAirborneFrameKeepsTheLastGroundMotionAndAddsGravity) {
  LogCapture quiet;  // its planner, up in the air, finds no mesh
  Make(1, Vector3(-5, 3, 5));
  world.RunFrames(1);
  // These x and z differ from the velocity's, which shows what Move keeps: 1 and 2 come from
  // m_Move, only y from the velocity. In a frame of 0.02 s, y goes from -1 to -1.04.
  cat->m_Move = Vector3(1, 0, 2);
  cat->m_Rigidbody->velocity = Vector3(0, -1, 0);
  cat->Move(Vector3(), false, false);
  EXPECT_FALSE(cat->m_IsGrounded);
  const float dt = Time::deltaTime();
  ExpectNear(cat->m_Rigidbody->velocity, Vector3(1, -1 - 2 * dt, 2), 1e-5f, "airborne");
  EXPECT_EQ(cat->FIK->weight, 0.f);
}

TEST(CatSetUp, WithoutItsWaypointsItSaysSoOnceAndStands) {
  World world;
  LogCapture log;
  GameObject::Create("Cat")->AddComponent<CatAI>();
  world.RunFrames(3);
  EXPECT_EQ(log.Count("CatAI.Update: missing waypoints"), 1u);
}

}  // namespace

namespace {

TEST(CompanionOffTheMesh, AsksEveryFrameButIsToldOnceUntilARequestGoesThrough) {
  World world;
  auto controller = CompanionController();
  yard::Load(world, false);
  Transform& player = GameObject::Create("Player")->transform();
  player.position(Vector3(5, 0, 5));
  NavMeshAgent* agent = yard::PlaceAgent(Vector3(100, 0, 100));  // far off the yard
  agent->gameObject().AddComponent<Animator>()->runtimeAnimatorController(controller.get());
  agent->gameObject().AddComponent<AIFollower>()->player = &player;
  LogCapture log;
  world.RunFrames(30);
  EXPECT_EQ(log.Count("SetDestination refused"), 1u);
  // From here the player is about 14 away, well past the follow distance, so the next frames make
  // requests that succeed and re-arm the message.
  ASSERT_TRUE(agent->Warp(Vector3(-5, 0, -5)));
  world.RunFrames(5);
  // A disabled agent refuses again. The call goes straight to the agent with no frame in between,
  // so the second message does not come from the follower.
  agent->enabled(false);
  EXPECT_FALSE(agent->SetDestination(Vector3()));
  EXPECT_EQ(log.Count("SetDestination refused"), 2u) << "a new refusal after a success";
}

}  // namespace
