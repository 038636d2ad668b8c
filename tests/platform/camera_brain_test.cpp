/*
 * Checks which virtual camera the brain picks, how it moves the real camera there and when in the
 * frame it does so. The brain compares priorities and activation order each time it updates; a
 * change of winner starts a blend from the current view, using the blend definition of that
 * moment. Tests therefore tick once to make the first camera live, change something, tick once
 * more so that the brain notices, and only then count frames. An override replaces this choice
 * until it is released. Virtual camera poses and recorded impulses are checked through the same
 * setup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"
#include "support/expect_vector.h"

namespace {

// One frame at 60 fps, so 60 frames after a change are one second of blending.
constexpr double kFrame = 1 / 60.0;

// The main camera with its brain, in the current World.
struct Stage {
  GameObject* main = nullptr;
  CameraBrain* brain = nullptr;
  Camera* camera = nullptr;

  // Needs a World that already exists. The Camera is added before the brain; a brain on an object
  // without one is the subject of a separate test below.
  Stage() {
    main = GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    camera = main->AddComponent<Camera>();
    brain = main->AddComponent<CameraBrain>();
  }

  // The order of the calls matters: among equal priorities the camera added last wins.
  static VirtualCamera* AddCamera(const std::string& name, int priority, Vector3 position = {},
                                  float fov = 60.f) {
    GameObject* go = GameObject::Create(name);
    go->transform().position(position);
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->priority = priority;
    vcam->fieldOfView = fov;
    return vcam;
  }

  Vector3 CameraPosition() const { return main->transform().position(); }
};

struct BrainFixture : ::testing::Test {
  World world;  // first: the stage's objects live in it
  Stage stage;
  // A copy of the stage's pointer, so it must be declared after stage, as members are initialised
  // in order of declaration.
  CameraBrain* brain = stage.brain;
  Camera* camera = stage.camera;

  static VirtualCamera* AddCamera(const std::string& name, int priority, Vector3 position = {},
                                  float fov = 60.f) {
    return Stage::AddCamera(name, priority, position, fov);
  }
  Vector3 CameraPosition() const { return stage.CameraPosition(); }
};

TEST(CameraBrainChoice, PicksHighestPriorityAndOnTiesTheMostRecentlyActivated) {
  struct Case {
    const char* name;
    // Runs after all three cameras exist and before the first tick, so the brain sees only the end
    // result.
    std::function<void(VirtualCamera& a, VirtualCamera& b, VirtualCamera& c)> change;
    const char* expected;
  };
  // A (10), B (10), C (5) are enabled in that order.
  const std::vector<Case> cases = {
      {"tie goes to the later one", [](auto&, auto&, auto&) {}, "B"},
      {"higher priority wins", [](auto&, auto&, VirtualCamera& c) { c.priority = 11; }, "C"},
      {"re-enabling makes it the most recent",
       [](VirtualCamera& a, auto&, auto&) {
         a.enabled(false);
         a.enabled(true);
       },
       "A"},
      {"re-activating the object does too",
       [](VirtualCamera& a, auto&, auto&) {
         a.gameObject().SetActive(false);
         a.gameObject().SetActive(true);
       },
       "A"},
      {"a priority change is no activation",
       [](VirtualCamera& a, auto&, auto&) {
         // The priority ends where it began. If setting it counted as an activation, A would
         // become the most recent and win the tie against B.
         a.priority = 3;
         a.priority = 10;
       },
       "B"},
      {"a disabled camera is never live", [](auto&, VirtualCamera& b, auto&) { b.enabled(false); },
       "A"},
      {"a destroyed camera is never live",
       [](auto&, VirtualCamera& b, auto&) { Destroy(&b.gameObject()); }, "A"},
      {"an inactive object's camera is never live",
       [](VirtualCamera& a, VirtualCamera& b, auto&) {
         // With both cameras of priority 10 out, C wins with its 5.
         a.gameObject().SetActive(false);
         b.gameObject().SetActive(false);
       },
       "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new World for each case, so activations from one case can't affect the next.
    World world;
    Stage stage;
    VirtualCamera* a = Stage::AddCamera("A", 10);
    VirtualCamera* b = Stage::AddCamera("B", 10);
    VirtualCamera* cc = Stage::AddCamera("C", 5);
    c.change(*a, *b, *cc);
    world.Tick(kFrame);
    ASSERT_NE(stage.brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(stage.brain->ActiveVirtualCamera()->gameObject().name, c.expected);
  }
}

// There is no earlier shot to blend from, so position and field of view are taken over in full on
// the first frame.
TEST_F(BrainFixture, FirstLiveCameraIsACut) {
  AddCamera("Player", 10, {1, 2, 3}, 45.f);
  world.Tick(kFrame);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(CameraPosition(), {1, 2, 3}, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.f);
}

TEST_F(BrainFixture, NoLiveCameraLeavesTheCameraWhereItIs) {
  camera->transform().position({7, 7, 7});
  world.RunFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(CameraPosition(), {7, 7, 7}, 1e-3f);
}

struct BlendCase {
  const char* name;
  CameraBlendDefinition blend;
  int framesAfterChange;  // at 60 fps, counted from the frame that noticed the change
  float weight;           // of the incoming camera
  bool stillBlending;
};

// Over a 2 s blend, 30 frames are t = 0.25 and 60 frames are t = 0.5. Ease in-out matches 3t² -
// 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625. Ease in matches t² and ease out 1 - (1 - t)²,
// giving 0.25 and 0.75 at half time.
TEST(CameraBrainBlend, BlendStylesAndDurations) {
  // Reaches full weight at half time and stays there. The blend still counts as running at that
  // point, because it ends by its duration and not by its weight.
  AnimationCurve early({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 1)});
  const std::vector<BlendCase> cases = {
      {"cut is immediate", {CameraBlendDefinition::Style::Cut, 2.f}, 0, 1.f, false},
      {"no length is a cut", {CameraBlendDefinition::Style::Linear, 0.f}, 0, 1.f, false},
      {"the noticing frame still shows the old camera",
       {CameraBlendDefinition::Style::Linear, 2.f},
       0,
       0.f,
       true},
      {"linear halfway at half time", {CameraBlendDefinition::Style::Linear, 2.f}, 60, 0.5f, true},
      {"linear a quarter in", {CameraBlendDefinition::Style::Linear, 2.f}, 30, 0.25f, true},
      {"ease in-out halfway", {CameraBlendDefinition::Style::EaseInOut, 2.f}, 60, 0.5f, true},
      {"ease in-out a quarter in",
       {CameraBlendDefinition::Style::EaseInOut, 2.f},
       30,
       0.15625f,
       true},
      {"ease in is slow first", {CameraBlendDefinition::Style::EaseIn, 2.f}, 60, 0.25f, true},
      {"ease out is fast first", {CameraBlendDefinition::Style::EaseOut, 2.f}, 60, 0.75f, true},
      {"custom curve", {early, 2.f}, 60, 1.f, true},
      {"custom curve a quarter in", {early, 2.f}, 30, 0.5f, true},
      {"done at the full time", {CameraBlendDefinition::Style::EaseInOut, 2.f}, 120, 1.f, false},
      {"a short blend", {CameraBlendDefinition::Style::Linear, 0.5f}, 15, 0.5f, true},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Stage stage;
    Stage::AddCamera("From", 10, {0, 0, 0}, 40.f);
    VirtualCamera* to = Stage::AddCamera("To", 5, {10, 0, 0}, 80.f);
    stage.brain->defaultBlend = c.blend;
    // Makes "From" live as a cut; without this tick "To" would be the first live camera and there
    // would be nothing to blend.
    world.Tick(kFrame);
    to->priority = 20;
    world.Tick(kFrame);  // notices the change
    world.RunFrames(c.framesAfterChange);
    // Position and field of view share one weight: at 0.25 the camera is at x = 2.5 with a field
    // of view of 50.
    EXPECT_NEAR(stage.CameraPosition().x, 10.f * c.weight, 1e-3f);
    EXPECT_NEAR(stage.camera->fieldOfView(), 40.f + 40.f * c.weight, 1e-3f);
    EXPECT_EQ(stage.brain->IsBlending(), c.stillBlending);
    // The incoming camera is the active one from the noticing frame on, even while its weight is
    // still 0.
    EXPECT_EQ(stage.brain->ActiveVirtualCamera(), to);
  }
}

TEST_F(BrainFixture, BlendRotatesAlongTheShorterArc) {
  VirtualCamera* from = AddCamera("From", 10);
  VirtualCamera* to = AddCamera("To", 5);
  to->transform().rotation(Quaternion::Euler(0, 90, 0));
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 1.f};
  world.Tick(kFrame);
  (void)from;
  to->priority = 20;
  world.Tick(kFrame);
  // 30 frames of a one-second blend are half of it, so the rotation is halfway between yaw 0 and
  // yaw 90.
  world.RunFrames(30);
  EXPECT_NEAR(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.f,
              0.1f);
}

TEST_F(BrainFixture, DefaultBlendIsReadWhenTheChangeIsNoticed) {
  VirtualCamera* a = AddCamera("A", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 5, {10, 0, 0});
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 2.f};
  world.Tick(kFrame);
  b->priority = 20;
  world.Tick(kFrame);
  // Changing the definition now leaves the blend under way alone.
  brain->defaultBlend = {CameraBlendDefinition::Style::Cut, 0.f};
  world.RunFrames(60);
  EXPECT_TRUE(brain->IsBlending());
  // Still on the 2 s linear blend: one second in, x is halfway to 10.
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
  world.RunFrames(60);
  EXPECT_FALSE(brain->IsBlending());
  // ... and the next change uses it.
  a->priority = 30;
  world.Tick(kFrame);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(CameraPosition(), {0, 0, 0}, 1e-3f);
}

// The blend to C starts from the pose reached between A and B, not from B itself. Halfway from (5,
// 0, 0) to (0, 10, 0) is (2.5, 5, 0); starting from B would give (5, 5, 0).
TEST_F(BrainFixture, AnInterruptedBlendStartsFromWhereTheCameraIs) {
  AddCamera("A", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 5, {10, 0, 0});
  VirtualCamera* c = AddCamera("C", 5, {0, 10, 0});
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 2.f};
  world.Tick(kFrame);
  b->priority = 20;
  world.Tick(kFrame);
  world.RunFrames(60);
  ExpectNear(CameraPosition(), {5, 0, 0}, 1e-3f);
  c->priority = 30;
  world.Tick(kFrame);
  // The frame that notices C still shows the old pose, so the interruption causes no jump.
  ExpectNear(CameraPosition(), {5, 0, 0}, 1e-3f);
  world.RunFrames(60);
  ExpectNear(CameraPosition(), {2.5f, 5, 0}, 1e-3f);
}

TEST_F(BrainFixture, BlendFollowsTheOutgoingCameraWhileItLives) {
  VirtualCamera* a = AddCamera("A", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 5, {10, 0, 0});
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 2.f};
  world.Tick(kFrame);
  b->priority = 20;
  world.Tick(kFrame);
  a->transform().position({0, 4, 0});  // the old shot still moves
  world.RunFrames(60);
  // Halfway between A's new place (0, 4, 0) and B at (10, 0, 0).
  ExpectNear(CameraPosition(), {5, 2, 0}, 1e-3f);
  // Gone: the blend goes on from its last pose.
  Destroy(&a->gameObject());
  world.RunFrames(30);
  // 90 of 120 frames are done, so a quarter of A's last pose remains: y = 0.25 * 4 = 1 and x =
  // 0.75 * 10 = 7.5.
  ExpectNear(CameraPosition(), {7.5f, 1, 0}, 1e-3f);
}

TEST_F(BrainFixture, ATimeScaleOfZeroHoldsTheBlend) {
  AddCamera("A", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 5, {10, 0, 0});
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 2.f};
  world.Tick(kFrame);
  b->priority = 20;
  world.Tick(kFrame);
  world.RunFrames(30);
  Time::timeScale(0.f);
  // At normal speed these 120 frames would have finished the blend.
  world.RunFrames(120);
  EXPECT_NEAR(CameraPosition().x, 2.5f, 1e-3f);
  EXPECT_TRUE(brain->IsBlending());
}

// Moves a transform at step 9 (LateUpdate), after the fixed steps of the frame.
class LateMover : public Behaviour {
 public:
  Vector3 step{1, 0, 0};
  void LateUpdate() override { transform().position(transform().position() + step); }
};

// A fixed step is 0.02 s. At 50 fps each frame has one, and the camera reads the shot before that
// frame's LateUpdate, so it lags by 1. At 120 fps the first step falls in the third frame, when
// the shot has moved twice, hence 2; the fourth frame has no step and keeps it.
TEST(CameraBrainTiming, UpdateMethodTiming) {
  struct Case {
    CameraBrain::UpdateMethod method;
    double fps;
    std::vector<float> cameraX;  // after each frame; the virtual camera moves +1 in LateUpdate
  };
  using M = CameraBrain::UpdateMethod;
  const std::vector<Case> cases = {
      // Every frame at step 10, after the move.
      {M::LateUpdate, 60, {1, 2, 3, 4}},
      {M::SmartUpdate, 120, {1, 2, 3, 4}},
      // After each fixed step (step 3), so a frame's LateUpdate move shows a frame later, and a
      // frame without a fixed step does not move the camera at all.
      {M::FixedUpdate, 50, {0, 1, 2, 3}},
      {M::FixedUpdate, 120, {-1, -1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " at " << c.fps << " fps");
    World world;
    Stage stage;
    // A place the shot never has, so a camera the brain hasn't touched yet can be told from one
    // put at 0.
    stage.main->transform().position({-1, 0, 0});
    stage.brain->updateMethod = c.method;
    Stage::AddCamera("Shot", 10)->gameObject().AddComponent<LateMover>();
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.cameraX.size(); ++i) {
      world.Tick(1 / c.fps);
      seen.push_back(stage.CameraPosition().x);
    }
    // The floats can be compared exactly, as they are small whole numbers.
    EXPECT_EQ(seen, c.cameraX);
  }
}

TEST_F(BrainFixture, FixedUpdateBlendAdvancesByTheFixedStep) {
  AddCamera("A", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 5, {10, 0, 0});
  brain->updateMethod = CameraBrain::UpdateMethod::FixedUpdate;
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 1.f};
  world.Tick(0.02);
  b->priority = 20;
  world.Tick(0.02);  // notices
  // 25 steps of 0.02 s are half of the one-second blend.
  world.RunFrames(25, 0.02);
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
  // Frames too short for a fixed step leave it where it is.
  world.Tick(0.005);
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
}

TEST_F(BrainFixture, FixedUpdateBrainSeesTheBodiesWhereTheStepPutThem) {
  brain->updateMethod = CameraBrain::UpdateMethod::FixedUpdate;
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<Rigidbody>();
  VirtualCamera* shot = AddCamera("Shot", 10);
  shot->follow = &ball->transform();
  // Each tick is as long as one fixed step, so the ball falls a little further in every frame.
  world.Tick(0.02);
  world.Tick(0.02);
  // Makes the next check mean something: with a ball that never fell, both heights would be equal
  // at 0.
  EXPECT_LT(ball->transform().position().y, 0.f);
  // A brain running before the physics step would show the ball's previous, higher place.
  EXPECT_FLOAT_EQ(CameraPosition().y, ball->transform().position().y);
}

TEST_F(BrainFixture, AnOverrideTakesTheBrainOverAndReleasingItBlendsBack) {
  AddCamera("Live", 10, {0, 0, 0});
  VirtualCamera* b = AddCamera("B", 0, {10, 0, 0});
  VirtualCamera* c = AddCamera("C", 0, {0, 10, 0});
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 2.f};
  world.Tick(kFrame);
  // An id of 0 asks for a new override, and the returned id is what later updates and the release
  // must use. The weight 0.5 mixes B and C evenly into (5, 5, 0), although neither has the
  // priority to be live.
  int id = brain->SetCameraOverride(0, b, c, 0.5f);
  world.Tick(kFrame);
  EXPECT_TRUE(brain->IsOverridden());
  ExpectNear(CameraPosition(), {5, 5, 0}, 1e-3f);
  // Without a second camera the weight has nothing to mix in, so the view is B alone.
  EXPECT_EQ(brain->SetCameraOverride(id, b, nullptr, 0.3f), id);  // same override, updated
  world.Tick(kFrame);
  ExpectNear(CameraPosition(), {10, 0, 0}, 1e-3f);

  // Releasing an id that isn't in use changes nothing.
  brain->ReleaseCameraOverride(id + 1);  // not this one
  world.Tick(kFrame);
  EXPECT_TRUE(brain->IsOverridden());
  // Release blends with the default definition from the override's last pose at x = 10 back to
  // "Live" at 0, so one second into the 2 s blend x is 5.
  brain->ReleaseCameraOverride(id);
  world.Tick(kFrame);
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(CameraPosition(), {10, 0, 0}, 1e-3f);
  world.RunFrames(60);
  ExpectNear(CameraPosition(), {5, 0, 0}, 1e-3f);
}

TEST_F(BrainFixture, ManualUpdateAndADisabledBrain) {
  VirtualCamera* shot = AddCamera("Shot", 10, {3, 0, 0});
  world.Tick(kFrame);
  brain->enabled(false);
  shot->transform().position({4, 0, 0});
  world.Tick(kFrame);
  EXPECT_NEAR(CameraPosition().x, 3.f, 1e-4f);
  // An explicit update works while the component is disabled; being disabled only stops the
  // updates made each frame.
  brain->ManualUpdate();
  EXPECT_NEAR(CameraPosition().x, 4.f, 1e-4f);
}

TEST(CameraBrainSetup, WithoutACameraOnlyThePoseIsSetAndThatIsLoggedOnce) {
  World world;
  LogCapture log;
  GameObject* main = GameObject::Create("Rig");
  main->AddComponent<CameraBrain>();
  GameObject* shot = GameObject::Create("Shot");
  shot->transform().position({0, 5, 0});
  shot->AddComponent<VirtualCamera>();
  // Three frames, so a message repeated on each update would be counted three times.
  world.RunFrames(3);
  EXPECT_EQ(log.Count("has no Camera"), 1u);
  EXPECT_NEAR(main->transform().position().y, 5.f, 1e-4f);
}

// One row: which targets are set, and the pose that should come out.
struct PoseCase {
  const char* name;
  bool follow;
  bool lookAt;
  Vector3 expectedPosition;
  Quaternion expectedRotation;
};

// Turned by yaw 90, the offset (0, 1, -5) becomes (-5, 1, 0); added to (1, 2, 3) it gives (-4, 3,
// 3). The look directions are target minus camera: (0, -1, 7) from there and (-4, 2, 20) from the
// camera's own place. When both targets are set, looking at one wins over the rotation taken from
// the follow target.
TEST(VirtualCameraPose, FollowOffsetAndLookAt) {
  // Follow target at (1, 2, 3) facing +X (yaw 90); look-at target at (-4, 2, 10); the camera's
  // own pose is (0, 0, -10) turned by yaw 180.
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  const std::vector<PoseCase> cases = {
      // The offset (0, 1, -5) turns with the follow target: behind it is -X.
      {"follow", true, false, {-4, 3, 3}, yaw90},
      {"follow and look at", true, true, {-4, 3, 3}, Quaternion::LookRotation({0, -1, 7})},
      {"own pose", false, false, {0, 0, -10}, Quaternion::Euler(0, 180, 0)},
      {"look at from its own place",
       false,
       true,
       {0, 0, -10},
       Quaternion::LookRotation({-4, 2, 20})},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Stage stage;
    GameObject* main = stage.main;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPositionAndRotation({1, 2, 3}, yaw90);
    GameObject* target = GameObject::Create("Target");
    target->transform().position({-4, 2, 10});
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetPositionAndRotation({0, 0, -10}, Quaternion::Euler(0, 180, 0));
    auto* vcam = shot->AddComponent<VirtualCamera>();
    vcam->followOffset = {0, 1, -5};
    // A target that isn't set leaves that part of the pose to the camera's own transform.
    if (c.follow) vcam->follow = &player->transform();
    if (c.lookAt) vcam->lookAt = &target->transform();
    world.Tick(kFrame);
    ExpectNear(main->transform().position(), c.expectedPosition, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(main->transform().rotation(), c.expectedRotation), 0.f, 0.1f);
    // The virtual camera stands where it asks the brain to be.
    ExpectNear(shot->transform().position(), c.expectedPosition, 1e-3f);
  }
}

TEST(VirtualCameraPose, TracksAMovingTargetAndKeepsItsPlaceWhenTheTargetIsGone) {
  World world;
  Stage stage;
  GameObject* main = stage.main;
  GameObject* player = GameObject::Create("Player");
  auto* vcam = GameObject::Create("Shot")->AddComponent<VirtualCamera>();
  vcam->follow = &player->transform();
  vcam->followOffset = {0, 2, -4};
  world.Tick(kFrame);
  player->transform().position({5, 0, 0});
  world.Tick(kFrame);
  ExpectNear(main->transform().position(), {5, 2, -4}, 1e-3f);
  // follow is not cleared here: the virtual camera has to notice by itself that its target is
  // gone, and stay put.
  Destroy(player);
  world.RunFrames(2);
  ExpectNear(main->transform().position(), {5, 2, -4}, 1e-3f);
  // A look-at target on the camera's own spot leaves the rotation alone.
  GameObject* here = GameObject::Create("Here");
  here->transform().position({5, 2, -4});
  vcam->transform().rotation(Quaternion::Euler(0, 30, 0));
  // Camera and target are in the same place, so the look direction has no length and no rotation
  // can be worked out from it.
  vcam->lookAt = &here->transform();
  world.Tick(kFrame);
  EXPECT_NEAR(Quaternion::Angle(main->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0.f,
              0.1f);
}

TEST(CameraImpulses, RecordedWithTimeAndVelocityWithoutMovingTheCamera) {
  World world;
  Stage stage;
  GameObject* main = stage.main;
  GameObject* shot = GameObject::Create("Shot");
  shot->transform().position({0, 1, -5});
  shot->AddComponent<VirtualCamera>();
  GameObject* shakerObject = GameObject::Create("Shaker");
  shakerObject->transform().position({2, 0, 0});
  auto* shaker = shakerObject->AddComponent<ImpulseSource>();
  world.Tick(kFrame);
  // Taken after a tick, when the camera already stands at the shot, so any later difference would
  // come from the impulses.
  const Vector3 before = main->transform().position();
  const Quaternion turnedBefore = main->transform().rotation();

  shaker->GenerateImpulse();
  world.RunFor(0.5);
  shaker->GenerateImpulse({0, 0, 3});
  shaker->GenerateImpulseWithForce(2.f);
  // Gives a shake several frames in which to show, if there were one.
  world.RunFrames(3);

  ASSERT_EQ(shaker->impulses().size(), 3u);
  EXPECT_NEAR(shaker->impulses()[0].time, 1 / 60.0, 1e-9);
  // One tick and then 30 frames for the half second, so 31 frames in all.
  EXPECT_NEAR(shaker->impulses()[1].time, 31 / 60.0, 1e-9);
  // Without arguments the velocity is one unit downwards; a force scales it, so 2 gives (0, -2,
  // 0). A velocity passed in is recorded as it is.
  EXPECT_EQ(shaker->impulses()[0].velocity, Vector3(0, -1, 0));
  EXPECT_EQ(shaker->impulses()[1].velocity, Vector3(0, 0, 3));
  EXPECT_EQ(shaker->impulses()[2].velocity, Vector3(0, -2, 0));
  EXPECT_EQ(shaker->impulses()[0].position, Vector3(2, 0, 0));
  // Compared exactly and without a tolerance, as an impulse must not move the camera even
  // slightly.
  EXPECT_EQ(main->transform().position(), before);
  EXPECT_EQ(main->transform().rotation(), turnedBefore);
}

}  // namespace
