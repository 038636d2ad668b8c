/*
 * Tests two handlers that decide whether a head should look and fade the weight of a look-at
 * solver to match. The player's handler looks when the camera is far enough off the facing
 * direction and the body is not moving too fast. The guard's handler first waits three seconds,
 * then looks while the hero is near and in front. The tests place objects around the origin,
 * advance frames, and read the look flag and the weight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "characters/LookAtIKHandler.h"
#include "characters/NPC_LookAtHandler.h"
#include "characters/action_rig.h"
#include "platform/ik/look_at_ik.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"

using _Vantle::LookAtIKHandler;
using action_test::ActionRig;

namespace {

// On the ground plane, `degrees` off +Z toward +X, `distance` away from the origin.
Vector3 Around(double degrees, double distance) {
  // Zero degrees is straight ahead: Around(0, 4) gives {0, 0, 4}, Around(90, 4) gives {4, 0, 0},
  // and negative angles fall on the -X side.
  const double r = degrees * std::numbers::pi / 180.0;
  return {static_cast<float>(std::sin(r) * distance), 0.f,
          static_cast<float>(std::cos(r) * distance)};
}

// The player's head look at the origin facing +Z, a camera and the player's rigid body.
struct HeadRig : ActionRig {
  // Initialisers run in declaration order: AddBody uses the hero from the base, and AddHandler
  // uses the looker, which must be declared above it.
  Rigidbody* body = AddBody();
  GameObject* looker = GameObject::Create("Looker");
  LookAtIK* solver = looker->AddComponent<LookAtIK>();
  LookAtIKHandler* handler = AddHandler();
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();

  HeadRig() {
    handler->camera = Ref<Camera>(camera);
    solver->weight = 0;
    CameraAt(180);
  }
  Rigidbody* AddBody() {
    auto* b = hero->AddComponent<Rigidbody>();
    // Without gravity the body gains no falling speed, so its speed is what a test sets.
    b->useGravity = false;
    return b;
  }
  LookAtIKHandler* AddHandler() { return looker->AddComponent<LookAtIKHandler>(); }
  void CameraAt(double degrees) { camera->transform().position(Around(degrees, 4)); }
};

TEST(LookAtIKHandler, FadesInBehindAndOutWhenThePlayerRuns) {
  HeadRig rig;
  // The weight moves by 1/30 a frame, so 15 frames give 0.5. After 35 frames it is held at 1
  // rather than passing it.
  rig.Frames(15);
  EXPECT_NEAR(rig.solver->weight, 0.5f, 1e-4f);
  rig.Frames(20);
  EXPECT_FLOAT_EQ(rig.solver->weight, 1);
  EXPECT_TRUE(rig.handler->look);

  // At 1.2 the look ends and at 1.0 it returns, so the limit lies between the two.
  rig.body->velocity = {0, 0, 1.2f};
  rig.Frames(15);
  EXPECT_FALSE(rig.handler->look);
  EXPECT_NEAR(rig.solver->weight, 0.5f, 1e-4f);
  rig.Frames(15);
  EXPECT_FLOAT_EQ(rig.solver->weight, 0);

  rig.body->velocity = {0, 0, 1.f};  // walking pace: the look comes back
  rig.Frames(1);
  EXPECT_TRUE(rig.handler->look);
}

struct AngleCase {
  double cameraDegrees;
  float viewAngle;
  bool look;
};

class LookAngleTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(LookAngleTable, LooksFromHalfTheViewAngleOn) {
  const AngleCase& c = GetParam();
  HeadRig rig;
  rig.handler->viewAngle = c.viewAngle;
  rig.CameraAt(c.cameraDegrees);
  rig.Frames(2);
  EXPECT_EQ(rig.handler->look, c.look) << c.cameraDegrees << " degrees, view " << c.viewAngle;
  EXPECT_EQ(rig.solver->weight > 0, c.look);
}

// The limit itself counts as looking: a view of 150 has its limit at 75 degrees, where 74 fails
// and 75 passes. The side does not matter, as -75 shows.
INSTANTIATE_TEST_SUITE_P(LookAtIKHandler, LookAngleTable,
                         ::testing::Values(AngleCase{0, 150, false}, AngleCase{74, 150, false},
                                           AngleCase{75, 150, true}, AngleCase{-75, 150, true},
                                           AngleCase{90, 180, true}, AngleCase{89, 180, false},
                                           AngleCase{180, 150, true}));

TEST(LookAtIKHandler, ReEnablingLeavesOneTick) {
  HeadRig rig;
  rig.Frames(1);
  rig.handler->enabled(false);
  // The empty list shows that nothing else in the rig is registered, so the single entry at the
  // end is the handler. A second entry would tick it twice a frame.
  EXPECT_TRUE(rig.gm->m_TickUpdate.empty());
  rig.handler->enabled(true);
  rig.handler->enabled(false);
  rig.handler->enabled(true);
  EXPECT_EQ(rig.gm->m_TickUpdate.size(), 1u);
}

TEST(LookAtIKHandler, WithoutASolverItIsLoggedOnceAndSkipped) {
  ActionRig rig;
  auto* handler = GameObject::Create("Looker")->AddComponent<LookAtIKHandler>();
  handler->camera = Ref<Camera>(GameObject::Create("Camera")->AddComponent<Camera>());
  LogCapture log;
  rig.Frames(3);
  EXPECT_EQ(log.Count("LookAtIKHandler on Looker: no LookAtIK"), 1u);
  EXPECT_FLOAT_EQ(handler->w, 0);
}

TEST(LookAtIKHandler, WithoutAGameManagerEnablingIsLoggedOnce) {
  World world;
  // The capture starts before the handler is added, so it also sees a report made on the first
  // enabling.
  LogCapture log;
  auto* handler = GameObject::Create("Looker")->AddComponent<LookAtIKHandler>();
  handler->enabled(false);
  handler->enabled(true);
  EXPECT_EQ(log.Count("no GameManager"), 1u);
}

// A guard at the origin facing +Z whose head looks at the hero.
struct GuardRig : ActionRig {
  GameObject* guard = GameObject::Create("Guard");
  LookAtIK* solver = guard->AddComponent<LookAtIK>();
  NPC_LookAtHandler* handler = guard->AddComponent<NPC_LookAtHandler>();
};

TEST(NPC_LookAtHandler, WaitsThreeSecondsThenTargetsThePlayersBone) {
  GuardRig rig;
  rig.solver->weight = 0;
  rig.hero->transform().position({0, 0, 2});
  // Three seconds are 180 frames. The checks fall at 179 and 181, because the summed frame times
  // may land on either side of the limit at 180 itself.
  rig.Frames(179);
  EXPECT_EQ(rig.solver->target.get(), nullptr);
  EXPECT_FLOAT_EQ(rig.solver->weight, 0);
  rig.Frames(2);
  EXPECT_EQ(rig.solver->target.get(), rig.head);
  EXPECT_EQ(rig.handler->player.get(), &rig.hero->transform());
  rig.Frames(30);
  EXPECT_TRUE(rig.handler->look);
  EXPECT_NEAR(rig.solver->weight, 1, 0.05f);
}

struct ReachCase {
  double degrees;
  double distance;
  bool look;
};

class GuardReachTable : public ::testing::TestWithParam<ReachCase> {};

TEST_P(GuardReachTable, LooksWhenCloseAndInFront) {
  const ReachCase& c = GetParam();
  GuardRig rig;
  rig.hero->transform().position(Around(c.degrees, c.distance));
  // The wait takes 180 of these frames, which leaves about 20 for the handler to decide.
  rig.Frames(200);
  EXPECT_EQ(rig.handler->look, c.look) << c.degrees << " degrees, " << c.distance << " away";
}

// A distance of exactly 3 still counts as near, the angle limit lies between 44 and 46 degrees,
// and a hero 1 m away but behind is not looked at.
INSTANTIATE_TEST_SUITE_P(NPC_LookAtHandler, GuardReachTable,
                         ::testing::Values(ReachCase{0, 3, true}, ReachCase{0, 3.01, false},
                                           ReachCase{44, 2, true}, ReachCase{46, 2, false},
                                           ReachCase{180, 1, false}));

TEST(NPC_LookAtHandler, WithoutASolverItIsLoggedOnceAndSkipped) {
  ActionRig rig;
  auto* handler = GameObject::Create("Guard")->AddComponent<NPC_LookAtHandler>();
  // The hero stands where a guard would look at him, so it is the lack of a solver that keeps the
  // weight at 0.
  rig.hero->transform().position({0, 0, 1});
  LogCapture log;
  rig.Frames(200);
  EXPECT_EQ(log.Count("NPC_LookAtHandler on Guard: no LookAtIK"), 1u);
  EXPECT_FLOAT_EQ(handler->w, 0);
}

}  // namespace
