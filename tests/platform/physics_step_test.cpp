/*
 * Checks what a fixed physics step does to bodies: gravity, forces, frozen axes, turning, deferred
 * moves and the push out of static colliders. Each test builds a World, places bodies and boxes
 * with the two helpers, advances time and compares positions and velocities with hand
 * calculations. Ticks of 0.02 seconds make one step per frame, so expected values can be counted
 * in steps. Forces and moves are given before the tick whose step uses them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core.h"
#include "platform/physics/physics.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kFrame = 0.02;  // one fixed step per frame

// Adds no collider, so the body falls freely unless the test gives it a shape.
Rigidbody* MakeBody(const char* name, const Vector3& position) {
  GameObject* go = GameObject::Create(name);
  go->transform().position(position);
  return go->AddComponent<Rigidbody>();
}

// No Rigidbody is added; that is what makes the box static and lets it push bodies out.
BoxCollider* MakeStaticBox(const char* name, const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform().position(center);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

// The step changes the velocity first and then moves by the new velocity, hence n (n + 1) instead
// of n * n. After 50 steps the body has dropped 9.81 * 0.0004 * 1275 = 5.003, where exact free
// fall gives 4.905. Swapping the two would break this test.
TEST(PhysicsStep, FreeFallFollowsTheStepFormula) {
  for (int steps : {1, 7, 50}) {
    World world;
    Rigidbody* body = MakeBody("Stone", {0, 100, 0});
    for (int i = 0; i < steps; ++i) world.Tick(kFrame);
    ASSERT_EQ(world.FixedStepCount(), steps);
    // v_n = n g dt; y_n = y0 + sum of v_k dt = y0 + g dt^2 n (n + 1) / 2.
    const double n = steps;
    EXPECT_NEAR(body->velocity.y, -9.81 * kStep * n, 1e-4) << steps;
    EXPECT_NEAR(body->position().y, 100.0 - 9.81 * kStep * kStep * n * (n + 1) / 2, 1e-4) << steps;
    EXPECT_EQ(body->position().x, 0.f);
    EXPECT_EQ(body->velocity.z, 0.f);
  }
}

TEST(PhysicsStep, GravityFollowsTheSettingAndTheBody) {
  World world;
  Rigidbody* still = MakeBody("Still", {0, 0, 0});
  still->useGravity = false;
  Rigidbody* kinematic = MakeBody("Kinematic", {1, 0, 0});
  kinematic->isKinematic = true;
  Rigidbody* sideways = MakeBody("Sideways", {2, 0, 0});
  // Set after the bodies exist, and the next step must still use it: 1 * 0.02 along x and nothing
  // along y.
  Physics::gravity({1, 0, 0});
  world.Tick(kFrame);
  EXPECT_EQ(still->position(), Vector3(0, 0, 0));
  EXPECT_EQ(kinematic->position(), Vector3(1, 0, 0));
  EXPECT_NEAR(sideways->velocity.x, kStep, 1e-7);
  EXPECT_EQ(sideways->velocity.y, 0.f);
}

TEST(PhysicsStep, ForcesAddedInAFrameWithoutAStepActInTheNextAndAreThenCleared) {
  struct Case {
    ForceMode mode;
    // Force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration skips
    // the mass: 0.2. Impulse skips the step time: 5. VelocityChange skips both: 10.
    float velocity;  // mass 2, force 10 along x
  } cases[] = {{ForceMode::Force, 10.f / 2 * kStep},
               {ForceMode::Acceleration, 10.f * kStep},
               {ForceMode::Impulse, 10.f / 2},
               {ForceMode::VelocityChange, 10.f}};
  for (const Case& c : cases) {
    World world;
    Rigidbody* body = MakeBody("Cart", {0, 0, 0});
    body->useGravity = false;
    body->mass = 2;
    body->AddForce(Vector3(10, 0, 0), c.mode);
    world.Tick(0.01);  // no fixed step is due yet
    ASSERT_EQ(world.FixedStepCount(), 0);
    EXPECT_EQ(body->velocity.x, 0.f);
    // The two half frames add up to 0.02, so one step runs and must use the force given before the
    // first of them.
    world.Tick(0.01);
    ASSERT_EQ(world.FixedStepCount(), 1);
    EXPECT_NEAR(body->velocity.x, c.velocity, 1e-6) << static_cast<int>(c.mode);
    world.Tick(kFrame);
    EXPECT_NEAR(body->velocity.x, c.velocity, 1e-6) << "the sum was cleared";
  }
}

TEST(PhysicsStep, ABodyWithoutMassIgnoresForcesAndSaysSoOnce) {
  World world;
  LogCapture log;
  Rigidbody* body = MakeBody("Ghost", {0, 0, 0});
  body->useGravity = false;
  body->mass = 0;
  // Three frames with two kinds of force each: six chances to move the body or repeat the warning,
  // which must appear once.
  for (int i = 0; i < 3; ++i) {
    body->AddForce(Vector3(1, 0, 0));
    body->AddForce(Vector3(1, 0, 0), ForceMode::Impulse);
    world.Tick(kFrame);
  }
  EXPECT_EQ(body->velocity, Vector3::zero());
  EXPECT_EQ(log.Count("Rigidbody on 'Ghost' has a mass of"), 1u);
}

// Height is left free, so gravity shows that the step did run. On the frozen axes both the
// starting velocity and the added force must come to nothing.
TEST(PhysicsStep, FrozenAxesNeverMoveAndTheirVelocityIsZeroed) {
  World world;
  Rigidbody* body = MakeBody("Puck", {0, 5, 0});
  body->constraints = RigidbodyConstraints::FreezePositionX |
                      RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
  body->velocity = {3, 0, -2};
  body->angularVelocity = {1, 2, 3};
  body->AddForce(Vector3(50, 0, 50));
  const Quaternion turn = Quaternion::Euler(0, 30, 0);
  // Freezing rotation stops the step from turning the body; it does not block a direct write, and
  // the step must keep the written value.
  body->rotation(turn);
  world.Tick(kFrame);
  EXPECT_EQ(body->position().x, 0.f);
  EXPECT_EQ(body->position().z, 0.f);
  EXPECT_LT(body->position().y, 5.f);
  EXPECT_EQ(body->velocity.x, 0.f);
  EXPECT_EQ(body->velocity.z, 0.f);
  EXPECT_EQ(body->angularVelocity, Vector3::zero());
  EXPECT_EQ(body->rotation(), turn);
}

TEST(PhysicsStep, AngularVelocityTurnsAnUnfrozenBody) {
  World world;
  Rigidbody* body = MakeBody("Top", {0, 0, 0});
  body->useGravity = false;
  body->angularVelocity = {0, Mathf::PI, 0};  // half a turn per second
  // 50 steps of 0.02 make one second, so half a turn about y leaves forward pointing back.
  world.RunFrames(50, kFrame);
  const Vector3 facing = body->rotation() * Vector3::forward();
  EXPECT_NEAR((facing - Vector3::back()).magnitude(), 0.f, 1e-4);
}

TEST(PhysicsStep, TransformWritesMoveTheBodyAndKeepItsVelocity) {
  World world;
  Rigidbody* body = MakeBody("Runner", {0, 0, 0});
  body->useGravity = false;
  body->velocity = {1, 0, 0};
  world.Tick(kFrame);
  EXPECT_NEAR(body->position().x, 0.02f, 1e-6);
  // The step goes on from the written place: 5 + 1 * 0.02 = 5.02, with the velocity untouched.
  body->transform().position({5, 1, 0});
  world.Tick(kFrame);
  EXPECT_NEAR(body->position().x, 5.02f, 1e-6);
  EXPECT_EQ(body->position().y, 1.f);
  EXPECT_EQ(body->velocity, Vector3(1, 0, 0));
}

TEST(PhysicsStep, MovePositionAndMoveRotationLandAtTheNextStep) {
  World world;
  Rigidbody* body = MakeBody("Platform", {0, 0, 0});
  body->isKinematic = true;
  body->MovePosition({0, 2, 0});
  body->MoveRotation(Quaternion::Euler(0, 90, 0));
  // The move is only a request until the step runs, so the position still reads as before.
  EXPECT_EQ(body->position(), Vector3::zero());
  world.Tick(kFrame);
  EXPECT_EQ(body->position(), Vector3(0, 2, 0));
  EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 90, 0));
  world.Tick(kFrame);
  EXPECT_EQ(body->position(), Vector3(0, 2, 0)) << "kinematic: no gravity";
}

// A sphere of radius 0.5 placed against static boxes; one step without gravity.
TEST(PhysicsStep, PushOutFromStaticColliders) {
  // The floor's top is at y = 0 and the wall's near face at x = 5. A ball at y = 0.3 sinks in by
  // 0.2 and is lifted to 0.5 within one step; one at x = 4.7 is pushed back to 4.5. Sliding: it
  // moves 2 * 0.02 = 0.04 along x, is lifted to 0.5, and loses only the part of its velocity that
  // points into the floor.
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 velocity;
    // A push along a frozen axis is dropped, so the ball stays inside the collider.
    RigidbodyConstraints constraints;
    bool triggerFloor;
    // Gives the floor a body of its own. It then no longer counts as static and does not push,
    // even though it is kinematic.
    bool floorHasBody;
    Vector3 end;
    Vector3 endVelocity;
  } cases[] = {
      {"resting sink",
       {0, 0.3f, 0},
       {},
       RigidbodyConstraints::None,
       false,
       false,
       {0, 0.5f, 0},
       {}},
      {"falling in",
       {0, 0.3f, 0},
       {0, -1, 0},
       RigidbodyConstraints::None,
       false,
       false,
       {0, 0.5f, 0},
       {}},
      {"sliding keeps its slide",
       {0, 0.4f, 0},
       {2, -1, 0},
       RigidbodyConstraints::None,
       false,
       false,
       {0.04f, 0.5f, 0},
       {2, 0, 0}},
      {"frozen height stays in",
       {0, 0.3f, 0},
       {},
       RigidbodyConstraints::FreezePositionY,
       false,
       false,
       {0, 0.3f, 0},
       {}},
      {"into the wall",
       {4.7f, 2, 0},
       {},
       RigidbodyConstraints::None,
       false,
       false,
       {4.5f, 2, 0},
       {}},
      {"wall with x frozen",
       {4.7f, 2, 0},
       {},
       RigidbodyConstraints::FreezePositionX,
       false,
       false,
       {4.7f, 2, 0},
       {}},
      {"a trigger does not push",
       {0, 0.3f, 0},
       {},
       RigidbodyConstraints::None,
       true,
       false,
       {0, 0.3f, 0},
       {}},
      {"a body does not push",
       {0, 0.3f, 0},
       {},
       RigidbodyConstraints::None,
       false,
       true,
       {0, 0.3f, 0},
       {}},
  };
  for (const Case& c : cases) {
    World world;
    BoxCollider* floor = MakeStaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // Trigger flag and body are set before the tick, so the single step already sees them.
    floor->isTrigger = c.triggerFloor;
    if (c.floorHasBody) floor->AddComponent<Rigidbody>()->isKinematic = true;
    MakeStaticBox("Wall", {5.5f, 2, 0}, {1, 4, 10});
    Rigidbody* ball = MakeBody("Ball", c.start);
    ball->AddComponent<SphereCollider>();
    ball->useGravity = false;
    ball->velocity = c.velocity;
    ball->constraints = c.constraints;
    world.Tick(kFrame);
    const Vector3 p = ball->position();
    EXPECT_NEAR(p.x, c.end.x, 1e-4) << c.name;
    EXPECT_NEAR(p.y, c.end.y, 1e-4) << c.name;
    EXPECT_NEAR(p.z, c.end.z, 1e-4) << c.name;
    EXPECT_NEAR((ball->velocity - c.endVelocity).magnitude(), 0.f, 1e-4) << c.name;
  }
}

TEST(PhysicsStep, ABodyDroppedOnAFloorComesToRestOnIt) {
  World world;
  MakeStaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* crate = MakeBody("Crate", {0, 3, 0});
  crate->AddComponent<BoxCollider>();
  Rigidbody* ball = MakeBody("Ball", {2, 3, 0});
  auto* capsule = ball->AddComponent<CapsuleCollider>();
  // Along z. Lying down it rests at its radius, 0.5; standing, with a height of 2, it would rest
  // at 1.
  capsule->direction = 2;  // lying on its side
  world.RunFor(3);
  EXPECT_NEAR(crate->position().y, 0.5f, 1e-3);
  EXPECT_NEAR(ball->position().y, 0.5f, 1e-3);
  // One step of gravity is 9.81 * 0.02 = 0.196, just under the tolerance.
  EXPECT_NEAR(crate->velocity.magnitude(), 0.f, 0.2f);  // at most one step of gravity
}

TEST(PhysicsStep, ChildCollidersMoveAndArePushedWithTheirBody) {
  World world;
  MakeStaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* body = MakeBody("Cart", {0, 2, 0});
  GameObject* wheel = GameObject::Create("Wheel", &body->transform());
  wheel->transform().localPosition({0, -1, 0});
  wheel->AddComponent<SphereCollider>()->radius = 0.25f;
  world.RunFor(2);
  // The wheel hangs 1 below the cart and has a radius of 0.25, so the cart stops at 1.25. The cart
  // has no collider of its own; the push on the child has to move the parent.
  EXPECT_NEAR(body->position().y, 1.25f, 1e-3);
  EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

// While disabled, the body must not even feel gravity; once enabled, a single step is enough to
// see it fall.
TEST(PhysicsStep, ADisabledBodyStopsMoving) {
  World world;
  Rigidbody* body = MakeBody("Parked", {0, 0, 0});
  body->enabled(false);
  world.RunFrames(5);
  EXPECT_EQ(body->position(), Vector3::zero());
  body->enabled(true);
  world.Tick(kFrame);
  EXPECT_LT(body->position().y, 0.f);
}

}  // namespace
