/*
 * Checks which contact hooks the physics step raises, on which objects and on which step.
 * ContactLog components write each call into a shared journal; a test moves objects, steps the
 * World and takes the journal, which empties it for the next check. Trigger tests share a fixture
 * with a still trigger box and a ball with a body, while collision tests build their own scenes.
 * Changes to objects are seen at the next step, so moving comes first, then stepping, then taking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/physics/physics.h"

namespace {

using Journal = std::vector<std::string>;

// Writes each trigger and collision hook as "Label.Hook(Other)".
class ContactLog : public Behaviour {
 public:
  // Must be set before the first step that can raise a hook, because Note uses it without a check.
  Journal* journal = nullptr;
  std::function<void(Collider&)> onTriggerEnter;

  void OnTriggerEnter(Collider& other) override {
    // The entry is written before the callback runs, so it is there even if the callback throws or
    // destroys the other object.
    Note("TriggerEnter", other.gameObject().name);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    Note("CollisionEnter", c.gameObject()->name);
    // Kept as a copy so that a test can inspect the contact after the step has ended.
    lastCollision = c;
  }
  void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.gameObject()->name); }

  Collision lastCollision;

 private:
  void Note(const char* hook, const std::string& other) {
    journal->push_back(gameObject().name + "." + hook + "(" + other + ")");
  }
};

// What the hooks of one step wrote, in a stable order.
Journal Take(Journal& j) {
  // Swapping hands over the entries and leaves the journal empty. Sorting means the tests don't
  // depend on which side hears first.
  Journal out;
  out.swap(j);
  std::sort(out.begin(), out.end());
  return out;
}

class PhysicsContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* zone = GameObject::Create("Zone");
    zoneCollider = zone->AddComponent<BoxCollider>();
    // A size of 2 puts the sides 1 from the centre. The ball's radius is 0.5, so they touch while
    // its centre is within 1.5 along x.
    zoneCollider->size = {2, 2, 2};
    zoneCollider->isTrigger = true;
    zoneLog = Log(zone);

    ball = GameObject::Create("Ball");
    ball->transform().position({-5, 0, 0});
    body = ball->AddComponent<Rigidbody>();
    // Gravity would pull the ball off the x axis over the steps and spoil the distances.
    body->useGravity = false;
    ballCollider = ball->AddComponent<SphereCollider>();
    Log(ball);
  }

  ContactLog* Log(GameObject* go) {
    auto* log = go->AddComponent<ContactLog>();
    log->journal = &journal;
    return log;
  }
  // The tests count on one physics step per call, so a speed of 5 moves a body by 0.1.
  void Step() { world.Tick(0.02); }
  void MoveBall(float x) { ball->transform().position({x, 0, 0}); }

  World world;
  Journal journal;
  BoxCollider* zoneCollider = nullptr;
  ContactLog* zoneLog = nullptr;
  GameObject* ball = nullptr;
  Rigidbody* body = nullptr;
  SphereCollider* ballCollider = nullptr;
};

TEST_F(PhysicsContacts, TriggerEnterStayExitReachBothObjects) {
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  MoveBall(0);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerStay(Zone)", "Zone.TriggerStay(Ball)"}));
  // The ball's near side is at 1.4 - 0.5 = 0.9, still inside the box side at 1.
  MoveBall(1.4f);  // still touching the side
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerStay(Zone)", "Zone.TriggerStay(Ball)"}));
  MoveBall(5);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerExit(Zone)", "Zone.TriggerExit(Ball)"}));
  // Exit comes once; a separated pair is then forgotten.
  Step();
  EXPECT_EQ(Take(journal), Journal{});
}

TEST_F(PhysicsContacts, ABodyMovingByItsVelocityEntersOnTheStepItArrives) {
  // Arrival needs -5.05 + 0.1 k >= -1.5, so k >= 35.5 and the first step is 36, at x = -1.45. The
  // extra 0.05 keeps the limit midway between two steps, where rounding can't shift the result.
  MoveBall(-5.05f);
  body->velocity = {5, 0, 0};  // 0.1 per step; the volumes meet once x >= -1.5
  int enteredAt = -1;
  for (int step = 1; step <= 40 && enteredAt < 0; ++step) {
    Step();
    if (!Take(journal).empty()) enteredAt = step;
  }
  EXPECT_EQ(enteredAt, 36);
}

TEST_F(PhysicsContacts, NothingWithoutABodyOnEitherSide) {
  // With the body gone, both sides are bare colliders, and their overlap raises nothing.
  Destroy(body);
  MoveBall(0);
  Step();
  Step();
  EXPECT_EQ(Take(journal), Journal{});
}

TEST_F(PhysicsContacts, DisablingAColliderRaisesNoExitAndEnablingItInsideRaisesEnter) {
  MoveBall(0);
  Step();
  Take(journal);
  // Switching off drops the pair silently, so switching on again while inside counts as a new
  // contact: Enter, not Stay.
  ballCollider->enabled(false);
  Step();
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  ballCollider->enabled(true);
  EXPECT_EQ(Take(journal), Journal{}) << "not before the step";
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
  // The same for the trigger's own switch, and for the object's.
  zoneCollider->enabled(false);
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  zoneCollider->enabled(true);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
  ball->SetActive(false);
  // The journal isn't taken here, so the check below also proves that deactivating the object
  // raised no exit.
  Step();
  ball->SetActive(true);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
}

TEST_F(PhysicsContacts, ACreatedColliderAlreadyInsideEntersAtTheNextStep) {
  GameObject* late = GameObject::Create("Late");
  // A kinematic body is enough for trigger hooks, although it is not moved by forces.
  late->AddComponent<Rigidbody>()->isKinematic = true;
  auto* collider = late->AddComponent<SphereCollider>();
  collider->enabled(false);
  Log(late);
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  collider->enabled(true);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Late.TriggerEnter(Zone)", "Zone.TriggerEnter(Late)"}));
}

TEST_F(PhysicsContacts, ADestroyedColliderRaisesNothingAndIsForgotten) {
  MoveBall(0);
  Step();
  Take(journal);
  Destroy(ballCollider);
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  Destroy(ball);
  Step();
  world.Tick(1 / 60.0);
  EXPECT_EQ(Take(journal), Journal{});
  // Triggers are ignored because the zone itself covers this point; a hit could then only come
  // from a leftover of the ball.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, ~0, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsContacts, AHookThatDestroysTheOtherSideEndsTheDeliverySafely) {
  zoneLog->onTriggerEnter = [](Collider& other) { Destroy(&other.gameObject()); };
  MoveBall(0);
  Step();
  // The zone heard first and destroyed the ball, so the ball's own hook is dropped, and no exit
  // follows on the next step.
  EXPECT_EQ(Take(journal), (Journal{"Zone.TriggerEnter(Ball)"}));
  Step();
  EXPECT_EQ(Take(journal), Journal{});
}

TEST_F(PhysicsContacts, DisabledBehavioursHearContactsToo) {
  // This switches off the logging component and not the collider, so the contact itself still
  // happens.
  zoneLog->enabled(false);
  MoveBall(0);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
}

TEST_F(PhysicsContacts, ABodyHearsAboutItsChildColliders) {
  // With the ball's own collider off, the hand's is the only one that can touch the zone. The ball
  // still hears through its body, while the zone is told of the hand, the object that carries the
  // collider.
  ballCollider->enabled(false);
  GameObject* hand = GameObject::Create("Hand", &ball->transform());
  hand->AddComponent<SphereCollider>()->radius = 0.2f;
  Log(hand);
  MoveBall(0);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Hand.TriggerEnter(Zone)",
                                    "Zone.TriggerEnter(Hand)"}));
}

TEST_F(PhysicsContacts, ExceptionsInHooksAreLoggedAndTheOtherSideStillHears) {
  LogCapture log;
  zoneLog->onTriggerEnter = [](Collider&) { throw std::runtime_error("boom"); };
  MoveBall(0);
  Step();
  // The throwing hook had already written its entry, and the ball's is there as well, so one
  // failing hook doesn't stop the delivery.
  EXPECT_EQ(Take(journal), (Journal{"Ball.TriggerEnter(Zone)", "Zone.TriggerEnter(Ball)"}));
  EXPECT_TRUE(log.Contains("Exception in OnTriggerEnter"));
}

TEST(PhysicsCollisions, LandingAndLeavingAFloor) {
  World world;
  Journal journal;
  GameObject* floor = GameObject::Create("Floor");
  // Half the height of 1 below zero puts the floor's top at y = 0, the height expected of the
  // contact point below.
  floor->transform().position({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
  floor->AddComponent<ContactLog>()->journal = &journal;
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().position({0, 1, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();
  auto* log = ball->AddComponent<ContactLog>();
  log->journal = &journal;

  world.RunFor(1);
  Journal landed = Take(journal);
  EXPECT_EQ(landed, (Journal{"Ball.CollisionEnter(Floor)", "Floor.CollisionEnter(Ball)"}));
  EXPECT_EQ(log->lastCollision.collider(), floor->GetComponent<Collider>());
  // The floor has no body, so the collision carries a collider but a null rigidbody.
  EXPECT_EQ(log->lastCollision.rigidbody(), nullptr);
  EXPECT_NEAR((log->lastCollision.contactNormal - Vector3::up()).magnitude(), 0.f, 1e-4);
  EXPECT_LT(log->lastCollision.relativeVelocity.y, -1.f) << "the speed it landed with";
  EXPECT_NEAR(log->lastCollision.contactPoint.y, 0.f, 0.05f);

  // Kinematic keeps gravity from acting on the ball. The exit is still raised for a pair that
  // began as a collision.
  body->isKinematic = true;
  ball->transform().position({0, 3, 0});
  world.Tick(0.02);
  EXPECT_EQ(Take(journal), (Journal{"Ball.CollisionExit(Floor)", "Floor.CollisionExit(Ball)"}));
}

TEST(PhysicsCollisions, BodiesReportTouchingEachOtherButPassThrough) {
  World world;
  Journal journal;
  auto make = [&](const char* name, float x, float vx) {
    GameObject* go = GameObject::Create(name);
    go->transform().position({x, 0, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = {vx, 0, 0};
    go->AddComponent<SphereCollider>();
    go->AddComponent<ContactLog>()->journal = &journal;
    return rb;
  };
  make("Left", -2, 5);
  Rigidbody* right = make("Right", 2, -5);
  world.RunFrames(15, 0.02);  // they meet once 2 * (2 - 0.1 k) <= 1.01
  EXPECT_EQ(Take(journal), (Journal{"Left.CollisionEnter(Right)", "Right.CollisionEnter(Left)"}));
  // After 30 steps Left is at -2 + 3 = 1 and Right at -1, so they have passed through each other
  // and are 2 apart.
  world.RunFrames(15, 0.02);
  EXPECT_EQ(Take(journal), (Journal{"Left.CollisionExit(Right)", "Right.CollisionExit(Left)"}));
  // The speed is unchanged, so touching is reported without any push.
  EXPECT_EQ(right->velocity, Vector3(-5, 0, 0));
}

TEST(PhysicsCollisions, KinematicAgainstStaticRaisesNoCollision) {
  World world;
  Journal journal;
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>();
  wall->AddComponent<ContactLog>()->journal = &journal;
  GameObject* door = GameObject::Create("Door");
  door->AddComponent<Rigidbody>()->isKinematic = true;
  door->AddComponent<BoxCollider>();
  // Both boxes sit at the same place and overlap from the first step, so the silence comes from
  // the kind of pair, not from distance.
  world.RunFrames(3);
  EXPECT_EQ(Take(journal), Journal{});
}

}  // namespace
