/*
 * Checks the ground probe by running it inside real frames against small boxes and comparing the
 * body's height, rotation and debug lines with values worked out by hand. A test places boxes,
 * sets the offsets the rays start from, and calls Probe, which hands the call to a component and
 * ticks the world once. The outcome lands in the fixture's result, while height and tilt are read
 * back from the body. The body keeps its pose between probes, so a second probe starts where the
 * first one left it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "characters/Grounder.h"
#include "mover_rig.h"
#include "platform/ik/debug_lines.h"

using _Vantle::Grounder;
using mover_test::AddBox;
using mover_test::kGroundLayer;

namespace {

// Runs the probe from inside a frame, so it sees that frame's delta time.
class ProbeCall : public Behaviour {
 public:
  std::function<void()> call;
  void Update() override {
    if (call) call();
  }
};

struct ProbeFixture : ::testing::Test {
  World world;
  Grounder grounder;
  GameObject* body = GameObject::Create("Body");
  ProbeCall* caller = body->AddComponent<ProbeCall>();
  bool result = false;

  // One frame at dt with the mover's default distances (0.2 above, 0.1 below).
  void Probe(double dt = 1 / 60.0) {
    caller->call = [&] {
      result = grounder.Grounded(&body->transform(), 0.2f, 0.1f, 1 << kGroundLayer, nullptr);
    };
    // The probe runs during this tick, so result is stale until it returns.
    world.Tick(dt);
  }
};

// At y = 0.05 the mean is (0.05 + 0 + 0.08 + 0.05) / 4 = 0.045. A frame of 1/60 s covers 1 -
// exp(-0.25), about 22% of the gap, and one of 1/30 s about 39%.
TEST_F(ProbeFixture, MeanOfHitsAndCurrentHeightIsApproachedByTheDampedStep) {
  // Two rays land on steps of different height, the third misses; the current height counts
  // once more, and once for the miss.
  AddBox("Low", {0, -0.5f, 1}, {1, 1, 1}, kGroundLayer);     // top at 0
  AddBox("High", {0, -0.42f, -1}, {1, 1, 1}, kGroundLayer);  // top at 0.08
  grounder.GroundCheckOffset = {{0, 0, 1}, {0, 0, -1}, {5, 0, 0}};
  body->transform().position({0.5f, 0.05f, 0});

  for (double dt : {1 / 60.0, 1 / 30.0}) {
    // Read afresh on each pass, because the first probe has already moved the body.
    const float y = body->transform().position().y;
    const float target = (y + 0.f + 0.08f + y) / 4.f;
    Probe(dt);
    EXPECT_TRUE(result);
    const float expected = y + (target - y) * (1.f - std::exp(-15.f * static_cast<float>(dt)));
    EXPECT_NEAR(body->transform().position().y, expected, 1e-6f) << dt;
    EXPECT_EQ(body->transform().position().x, 0.5f);
    EXPECT_EQ(body->transform().position().z, 0.f);
  }
}

TEST_F(ProbeFixture, OffsetsFollowTheBodysRotation) {
  AddBox("Side", {1, -0.5f, 0}, {1, 1, 1}, kGroundLayer);
  grounder.GroundCheckOffset = {{0, 0, 1}};
  Probe();
  EXPECT_FALSE(result);
  body->transform().rotation(Quaternion::Euler(0, 90, 0));  // local +z is now world +x
  Probe();
  EXPECT_TRUE(result);
}

TEST_F(ProbeFixture, AMissLeavesTheTransformAndEmptyOffsetsNeverGround) {
  AddBox("Far", {10, -0.5f, 0}, {1, 1, 1}, kGroundLayer);
  AddBox("Other layer", {0, -0.5f, 0}, {1, 1, 1}, 0);
  // Three boxes that must not count: one out of reach, one on a layer outside the mask, one a
  // trigger.
  AddBox("Trigger", {0, -0.5f, 0}, {1, 1, 1}, kGroundLayer)->isTrigger = true;
  body->transform().SetPositionAndRotation({0, 0.05f, 0}, Quaternion::Euler(0, 30, 0));
  // Switched on so that a tilt applied on a miss would show up in the angle check.
  grounder.HandleRotation = true;

  for (bool empty : {false, true}) {
    grounder.GroundCheckOffset = empty ? std::vector<Vector3>{} : std::vector<Vector3>{{0, 0, 0}};
    Probe();
    EXPECT_FALSE(result);
    EXPECT_EQ(body->transform().position(), Vector3(0, 0.05f, 0));
    EXPECT_LT(Quaternion::Angle(body->transform().rotation(), Quaternion::Euler(0, 30, 0)), 1e-4f);
  }
}

// The tilt closes 3 * dt of the angle per frame: 3 / 60 = 0.05 of 10 degrees, so half a degree
// here.
TEST_F(ProbeFixture, RotationHandlingTiltsTowardTheMeanNormal) {
  auto* slope = AddBox("Slope", {0, -0.5f, 0}, {4, 1, 4}, kGroundLayer);
  slope->transform().rotation(Quaternion::Euler(10, 0, 0));
  grounder.GroundCheckOffset = {{0, 0, 0}};
  grounder.HandleRotation = true;
  Probe();
  ASSERT_TRUE(result);
  const Vector3 normal = slope->transform().up();
  const Quaternion expected = Quaternion::Slerp(
      Quaternion::identity(), Quaternion::FromToRotation(Vector3::up(), normal), 3.f / 60.f);
  EXPECT_LT(Quaternion::Angle(body->transform().rotation(), expected), 1e-2f);
}

TEST_F(ProbeFixture, DebugRaysAreGreenOnAHitAndRedOnAMiss) {
  AddBox("Ground", {0, -0.5f, 0}, {1, 1, 1}, kGroundLayer);
  grounder.GroundCheckOffset = {{0, 0, 0}, {5, 0, 0}};
  grounder.Debuging = true;
  DebugDraw::Record(true);
  Probe();
  const auto& lines = DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, Color::green());
  EXPECT_EQ(lines[1].color, Color::red());

  // The last check needs an empty list, so recording is restarted to drop the two lines from
  // before.
  DebugDraw::Record(false);
  DebugDraw::Record(true);
  grounder.Debuging = false;
  Probe();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
