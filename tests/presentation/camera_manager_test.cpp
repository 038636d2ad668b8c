/*
 * Drives the orbit camera's manager through whole frames of a small world: input is injected, the
 * world is ticked, and then the pivot's pose, the turn speed, the log and the stored preference
 * are read back. Tests on the fixture share a start with a stored sensitivity of 2; the others
 * build their own world and rig, because they vary the preference, the frame rate or which scene
 * objects exist. Preferences have to be stored before the rig loads, since Init reads them in the
 * first frame. Turned angles are compared through AngleGap, so a result just below 360 still
 * counts as close to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "camera_rig.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/volume.h"
#include "platform/camera/volume_profile.h"
#include "presentation/CameraUpdateChanger.h"

using _Vantle::CameraManager;
using namespace camera_test;

namespace {

// Pitch is an Euler angle from 0 to 360, so looking up by 20 reads as 340. Values over 40 and
// under 180 come down to 40, values over 180 and under 340 go up to 340, and exactly 180 is
// expected back unchanged.
TEST(CameraManagerPitch, ClampKeepsThePitchBetweenTwentyUpAndFortyDown) {
  const std::vector<std::pair<float, float>> cases = {
      {0, 0},     {39, 39},   {40, 40},   {41, 40},   {100, 40},  {179, 40},
      {180, 180}, {181, 340}, {200, 340}, {339, 340}, {340, 340}, {359, 359},
  };
  for (auto [in, out] : cases) EXPECT_EQ(CameraManager::ClampPitch(in), out) << "pitch " << in;
}

struct CameraFixture : ::testing::Test {
  World world;
  CameraRig rig;
  void SetUp() override {
    // Stored before Load, whose first frame runs Init and copies the value into the turn speed.
    // The tests below count on that 2: a drag of 10 means a yaw of 20.
    PlayerPrefs::SetInt("CameraSenstivity", 2);
    rig.Load(world);
  }
  // Init takes the pivot out of the player, so its local angles are also its world angles.
  float Pitch() const { return rig.pivot->localEulerAngles().x; }
  float Yaw() const { return rig.pivot->localEulerAngles().y; }
};

// The rig hangs the pivot at (0, 1.5, -2) below the player. Init has to turn that into the follow
// offset and then unparent the pivot, or the player's own rotation would carry the camera round.
TEST_F(CameraFixture, InitFreesThePivotAndReadsTheStoredSensitivity) {
  EXPECT_EQ(rig.pivot->parent(), nullptr);
  EXPECT_EQ(rig.camera->FollowTargetOffset, Vector3(0, 1.5f, -2));
  EXPECT_FLOAT_EQ(rig.camera->m_TurnSpeed, 2.f);
  EXPECT_EQ(rig.camera->Controller.get(), rig.input);
  EXPECT_EQ(CameraManager::Instance(), rig.camera);
}

TEST_F(CameraFixture, TiltIsClampedAfterTheTurn) {
  struct Case {
    float start;
    float tilt;
    float end;
  };
  // The sum is clamped, not the tilt: 30 + 20 = 50 is held at 40, and 350 - 20 = 330 is held at
  // 340. Crossing the seam must not count as leaving the range: 0 - 15 becomes 345, 340 + 30 = 370
  // becomes 10, and 20 - 40 = -20 lands on the limit 340.
  const std::vector<Case> cases = {
      {30, 20, 40}, {350, -20, 340}, {10, 20, 30}, {0, -15, 345}, {340, 30, 10}, {20, -40, 340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " tilted by " << c.tilt);
    // Each case sets its own start, so the pitch left by the case before it does not add up.
    rig.pivot->localEulerAngles(Vector3(c.start, 0, 0));
    // Tilt is minus the vertical axis times the turn speed (2).
    InputInjector::Drag("Mouse Y", -c.tilt / 2.f, 1);
    world.Tick(kFrame);
    EXPECT_NEAR(AngleGap(Pitch(), c.end), 0.f, 1e-3f) << "pitch " << Pitch();
    // A pure tilt must leave yaw and roll alone; roll would show as a slanted horizon.
    EXPECT_NEAR(AngleGap(Yaw(), 0), 0.f, 1e-3f);
    EXPECT_NEAR(rig.pivot->localEulerAngles().z, 0.f, 1e-3f);
  }
}

TEST(CameraManagerFrameRate, TheSameDragTurnsByTheSameAngleAtAnyFrameRate) {
  struct Case {
    const char* axis;
    float total;
    float yaw;
    float pitch;
  };
  // Expected angles are the drag's total times the turn speed of 2: 45 gives a yaw of 90, and -20
  // gives -40, which reads as 320. The vertical axis is negated, so -10 gives a pitch of 20.
  const std::vector<Case> drags = {
      {"Mouse X", 45, 90, 0}, {"Mouse X", -20, 320, 0}, {"Mouse Y", -10, 0, 20}};
  for (const Case& drag : drags) {
    for (double fps : {30.0, 60.0, 120.0}) {
      SCOPED_TRACE(testing::Message() << drag.axis << " " << drag.total << " at " << fps << " fps");
      World world;
      PlayerPrefs::SetInt("CameraSenstivity", 2);
      CameraRig rig;
      rig.Load(world);
      // The drag lasts half a second and the run a full one, so the whole total has arrived at
      // each frame rate. A camera that also scaled the axis by the frame time would give a
      // different angle for each rate.
      InputInjector::DragFor(drag.axis, drag.total, 0.5);
      world.RunFor(1.0, 1.0 / fps);
      // Looser than the single-frame tests, because rounding adds up over many small turns.
      EXPECT_NEAR(AngleGap(rig.pivot->eulerAngles().y, drag.yaw), 0.f, 1e-2f);
      EXPECT_NEAR(AngleGap(rig.pivot->eulerAngles().x, drag.pitch), 0.f, 1e-2f);
    }
  }
}

TEST_F(CameraFixture, ThePivotFollowsThePlayerByAWorldSpaceOffset) {
  Transform& body = rig.player->transform();
  body.SetPositionAndRotation(Vector3(5, 0, 7), Quaternion::Euler(0, 90, 0));
  world.Tick(kFrame);
  // The offset is added without the player's rotation: (5, 0, 7) + (0, 1.5, -2) = (5, 1.5, 5). Had
  // it turned with the player by 90 degrees, the pivot would be at (3, 1.5, 7).
  EXPECT_EQ(rig.pivot->position(), Vector3(5, 1.5f, 5));
}

TEST_F(CameraFixture, WithoutControlThePivotStaysAndRejoinsInTheFirstFrameOfControl) {
  const Vector3 before = rig.pivot->position();
  const Quaternion facing = rig.pivot->rotation();
  rig.input->CanControl = false;
  // The player moves and a drag arrives while control is off; both must pass without a trace on
  // the pivot.
  rig.player->transform().position(Vector3(10, 0, 0));
  InputInjector::Drag("Mouse X", 30, 3);
  world.RunFrames(5);
  EXPECT_EQ(rig.pivot->position(), before);
  EXPECT_EQ(rig.pivot->rotation(), facing);
  EXPECT_EQ(rig.camera->x, 0.f);
  EXPECT_EQ(rig.camera->y, 0.f);

  rig.input->CanControl = true;
  world.Tick(kFrame);
  // One frame covers the whole distance to (10, 0, 0) plus the offset, so the position is not
  // eased.
  EXPECT_EQ(rig.pivot->position(), Vector3(10, 1.5f, -2));
}

TEST_F(CameraFixture, WithoutAnInputComponentTheLookAxesAreAlwaysRead) {
  Destroy(rig.input);
  // Init is run again by hand to make the manager look for the input component anew. With none
  // found there is no CanControl to ask, and a drag of 5 still turns the pivot by 5 * 2 = 10.
  rig.camera->Init();
  EXPECT_EQ(rig.camera->Controller.get(), nullptr);
  InputInjector::Drag("Mouse X", 5, 1);
  world.Tick(kFrame);
  EXPECT_EQ(rig.camera->x, 5.f);
  EXPECT_NEAR(AngleGap(Yaw(), 10), 0.f, 1e-3f);
}

TEST_F(CameraFixture, SmoothingEasesTheTurnUnlessItsFractionReachesOne) {
  struct Case {
    float smoothing;
    float yaw;
  };
  // One frame of 1/60 s turning toward 20 degrees.
  const std::vector<Case> cases = {{0, 20}, {60, 20}, {600, 20}, {30, 10}, {15, 5}};
  // The fraction turned in a frame is the smoothing times the frame time: 30 / 60 = 0.5 gives 10
  // of the 20 degrees, and 15 / 60 = 0.25 gives 5. From 60 on the fraction is 1 or more and the
  // turn is complete without overshoot; 0 means no easing, not a camera that stands still.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothing);
    // Expected yaws count from zero, so the pivot is turned back before each case.
    rig.pivot->rotation(Quaternion::identity());
    rig.camera->m_TurnSmoothing = c.smoothing;
    InputInjector::Drag("Mouse X", 10, 1);
    world.Tick(kFrame);
    EXPECT_NEAR(AngleGap(Yaw(), c.yaw), 0.f, 1e-2f);
  }
}

TEST_F(CameraFixture, ResetBackAfterATeleportFacesThePlayersForwardWhateverTheOffset) {
  // A yaw worked out from the offset would differ for an offset of zero, behind, to the side and
  // in front. Getting 90 for all four shows that it comes from the player's facing.
  const std::vector<Vector3> offsets = {{0, 0, 0}, {0, 1.5f, -2}, {3, 0, 0}, {0, 2, 6}};
  GameObject* spawn = GameObject::Create("Spawn");
  spawn->transform().SetPositionAndRotation(Vector3(40, 0, -25), Quaternion::Euler(0, 90, 0));
  for (const Vector3& offset : offsets) {
    SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y << ", " << offset.z);
    rig.camera->FollowTargetOffset = offset;
    rig.player->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // Starts well away from the expected 90, so a reset that did nothing would fail.
    rig.pivot->localEulerAngles(Vector3(20, 200, 0));
    world.Tick(kFrame);
    const Vector3 pivotAt = rig.pivot->position();

    // Moving the player through the game manager turns the pivot at once, before another frame
    // runs. Its position still waits for the next tick, which is why it is compared with the place
    // noted above.
    rig.gm->SetPlayerPosition(&spawn->transform());
    EXPECT_NEAR(AngleGap(Yaw(), 90), 0.f, 1e-3f);
    EXPECT_EQ(rig.pivot->position(), pivotAt);
    world.Tick(kFrame);
    EXPECT_EQ(rig.pivot->position(), Vector3(40, 0, -25) + offset);
    EXPECT_NEAR(AngleGap(Yaw(), 90), 0.f, 1e-3f);
  }
}

TEST(CameraManagerSensitivity, TheSliderDecidesTheTurnSpeedAndThePreferenceKeepsItsWholePart) {
  World world;
  CameraRig rig;
  rig.Load(world);
  Slider& slider = *rig.ui->CameraSenstivity;
  // The preference is an int, so 2.7 is stored as 2 while the running camera keeps 2.7. The
  // fraction is lost only when a later load reads the preference again.
  slider.value(2.7f);
  rig.camera->ChangeSenstivity();
  EXPECT_FLOAT_EQ(rig.camera->m_TurnSpeed, 2.7f);
  EXPECT_EQ(PlayerPrefs::GetInt("CameraSenstivity"), 2);

  // Ordinary frames must not read the stored 2 back into the turn speed.
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(rig.camera->m_TurnSpeed, 2.7f);

  rig.Load(world);  // the next level
  // Load has built a new slider and replaced the rig's pointers, so the slider is fetched again;
  // the reference taken above belongs to the earlier scene.
  EXPECT_FLOAT_EQ(rig.ui->CameraSenstivity->value(), 2.f);
  EXPECT_FLOAT_EQ(rig.camera->m_TurnSpeed, 2.f);
}

TEST(CameraManagerSensitivity, InitPutsTheStoredValueThroughTheSlidersRange) {
  struct Case {
    const char* name;
    int stored;  // -1: no key
    float speed;
  };
  // The rig's slider runs from 1 to 10, so a stored 25 becomes 10 and a stored 0 becomes 1. The
  // outcome is written back as well, so the preference then agrees with the speed, even where no
  // key existed.
  const std::vector<Case> cases = {
      {"absent", -1, 1}, {"in range", 4, 4}, {"above", 25, 10}, {"below", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    if (c.stored >= 0) PlayerPrefs::SetInt("CameraSenstivity", c.stored);
    CameraRig rig;
    rig.Load(world);
    EXPECT_FLOAT_EQ(rig.camera->m_TurnSpeed, c.speed);
    EXPECT_EQ(PlayerPrefs::GetInt("CameraSenstivity", -1), static_cast<int>(c.speed));
  }
}

TEST(CameraManagerSensitivity, ValuesPastTheIntRangeAreHeldAtItsEndsAndNonNumbersRefused) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Finite values set the turn speed as they are; only the stored copy is held at the int limits.
  // Values that are not finite change neither. 2147483520 is the largest float below 2^31, as
  // floats there are 128 apart, so it is the last one that converts without being held.
  struct Case {
    const char* name;
    float value;
    float speed;  // turn speed afterwards
    int stored;   // preference afterwards
    const char* logged;
  };
  // Before each case the turn speed is 3 and the preference holds 3.
  const std::vector<Case> cases = {
      {"normal", 6.5f, 6.5f, 6, nullptr},
      {"largest that fits", 2147483520.f, 2147483520.f, 2147483520, nullptr},
      {"huge", 1e10f, 1e10f, kMax, "does not fit the preference; stored as 2147483647"},
      {"huge negative", -1e10f, -1e10f, kMin, "does not fit the preference; stored as -2147483648"},
      {"endless", kInf, 3, 3, "the slider value Infinity is not a finite number"},
      {"endless negative", -kInf, 3, 3, "the slider value -Infinity is not a finite number"},
      {"not a number", NAN, 3, 3, "the slider value NaN is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    PlayerPrefs::SetInt("CameraSenstivity", 3);
    CameraRig rig;
    rig.Load(world);
    // The refused cases expect 3 to remain, which proves nothing unless 3 was there first.
    ASSERT_FLOAT_EQ(rig.camera->m_TurnSpeed, 3.f);
    Slider& slider = *rig.ui->CameraSenstivity;
    // A range that lets the value through as it is (a NaN range keeps NaN).
    const float bound = std::isnan(c.value) ? NAN : kInf;
    slider.minValue(std::isnan(bound) ? bound : -bound);
    slider.maxValue(bound);
    slider.value(c.value);
    // Capturing starts after loading and after the slider is set, so the counts below cover only
    // the call under test.
    LogCapture log;
    rig.camera->ChangeSenstivity();
    EXPECT_EQ(rig.camera->m_TurnSpeed, c.speed);
    EXPECT_EQ(PlayerPrefs::GetInt("CameraSenstivity"), c.stored);
    if (c.logged)
      EXPECT_EQ(log.Count(c.logged), 1u);
    else
      EXPECT_TRUE(log.Lines().empty());
    world.RunFrames(2);  // the pivot keeps turning by a number
    // Even without a drag an infinite speed would do harm, since zero times infinity is NaN and
    // would spread into the rotation.
    EXPECT_FALSE(std::isnan(rig.pivot->rotation().w));
  }
}

TEST(CameraManagerInstances, ASecondManagerKeepsTheFirstStoredButStillInitialises) {
  World world;
  LogCapture log;  // neither manager has a player or a slider here
  CameraRig rig;
  CameraManager* second = nullptr;
  Transform* secondPivot = nullptr;
  // Creation order decides the outcome: the first manager is the one that Instance keeps. The rig
  // is never loaded here and only holds a pointer.
  world.LoadSceneNow("Controller", [&] {
    GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
    auto* first = GameObject::Create("First")->AddComponent<CameraManager>();
    rig.camera = first;
    // The second pivot gets a parent and a local position so that its Init leaves visible marks:
    // the offset is taken over and the parent is gone.
    GameObject* holder = GameObject::Create("Holder");
    secondPivot = &GameObject::Create("SecondPivot", &holder->transform())->transform();
    secondPivot->localPosition(Vector3(0, 3, 0));
    second = GameObject::Create("Second")->AddComponent<CameraManager>();
    second->FollowTarget = secondPivot;
  });
  world.Tick(kFrame);
  EXPECT_EQ(CameraManager::Instance(), rig.camera);
  EXPECT_EQ(second->FollowTargetOffset, Vector3(0, 3, 0));
  EXPECT_EQ(secondPivot->parent(), nullptr);
}

TEST(CameraManagerInstances, InstanceFindsAManagerOfTheLoadedScenesWhenNoneIsStored) {
  World world;
  LogCapture log;
  EXPECT_EQ(CameraManager::Instance(), nullptr);
  GameObject* go = GameObject::Create("Inactive");
  // Switched off before the manager is added, so Instance must still return null. Switching it on
  // is enough to be found, with no frame run.
  go->SetActive(false);
  auto* manager = go->AddComponent<CameraManager>();
  EXPECT_EQ(CameraManager::Instance(), nullptr);
  go->SetActive(true);
  EXPECT_EQ(CameraManager::Instance(), manager);
}

TEST_F(CameraFixture, SceneOperationsReachTheBrainTheShakerAndTheVolume) {
  auto* changer = GameObject::Create("Changer")->AddComponent<CameraUpdateChanger>();
  changer->m_UpdateMethod = CameraBrain::UpdateMethod::FixedUpdate;
  changer->ChangeCameraUpdateMode();
  EXPECT_EQ(rig.brain->updateMethod, CameraBrain::UpdateMethod::FixedUpdate);
  // Set to another mode than the component just chose, so the direct call shows a change of its
  // own.
  rig.camera->ChangeCameraUpdateMode(CameraBrain::UpdateMethod::LateUpdate);
  EXPECT_EQ(rig.brain->updateMethod, CameraBrain::UpdateMethod::LateUpdate);

  AnimationCurve curve;
  curve.AddKey(0, 0);
  curve.AddKey(1, 1);
  rig.camera->BlendModeChange(CameraBlendDefinition(curve, 0.75f));
  EXPECT_EQ(rig.brain->defaultBlend.style, CameraBlendDefinition::Style::Custom);
  EXPECT_FLOAT_EQ(rig.brain->defaultBlend.time, 0.75f);
  EXPECT_EQ(rig.brain->defaultBlend.customCurve.length(), 2);

  auto* shaker = GameObject::Create("Shaker")->AddComponent<ImpulseSource>();
  rig.camera->DefaultCameraShaker = shaker;
  rig.camera->Shake();
  ASSERT_EQ(shaker->impulses().size(), 1u);
  // Shake takes no argument; the strength comes from the impulse source's own default velocity.
  EXPECT_EQ(shaker->impulses()[0].velocity, shaker->defaultVelocity);

  auto* volume = GameObject::Create("GlobalVolume")->AddComponent<Volume>();
  auto shared = std::make_unique<VolumeProfile>();
  auto replacement = std::make_unique<VolumeProfile>();
  volume->sharedProfile = shared.get();
  rig.camera->GlobalVolume = volume;
  rig.camera->ChangeGlobalProfile(replacement.get());
  EXPECT_EQ(volume->profileRef(), replacement.get());
  // Only the volume's own profile is swapped. The shared one must stay, as other volumes could be
  // using it.
  EXPECT_EQ(volume->sharedProfile.get(), shared.get());
}

TEST(CameraManagerSetUp, MissingReferencesAreLoggedAndTheFramesGoOn) {
  World world;
  LogCapture log;
  CameraManager* camera = nullptr;
  world.LoadSceneNow("Controller", [&] {
    GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
    camera = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  });
  // Init logs in the first frame; the frames after it must run with no pivot to move.
  world.RunFrames(3);
  EXPECT_TRUE(log.Contains("CameraManager.Init: the GameManager's Player is not set"));
  EXPECT_TRUE(log.Contains("CameraManager.Init: FollowTarget is not set"));
  EXPECT_TRUE(log.Contains("CameraManager.Init: no sensitivity slider"));
  // The braced list deduces a single member-pointer type, so only methods without parameters fit
  // here; the two that take one are called separately below.
  for (auto op :
       {&CameraManager::Shake, &CameraManager::CameraResetBack, &CameraManager::CameraReset})
    (camera->*op)();
  camera->ChangeCameraUpdateMode(CameraBrain::UpdateMethod::FixedUpdate);
  camera->ChangeGlobalProfile(nullptr);
  EXPECT_TRUE(log.Contains("CameraManager.Shake: DefaultCameraShaker is not set"));
  EXPECT_TRUE(log.Contains("CameraManager.ChangeCameraUpdateMode: CameraBrain is not set"));
  EXPECT_TRUE(log.Contains("CameraManager.ChangeGlobalProfile: GlobalVolume is not set"));
  // The refused calls must not leave anything behind that stops later frames.
  world.RunFrames(2);
}

}  // namespace
