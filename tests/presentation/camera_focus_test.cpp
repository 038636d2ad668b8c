// Focus shots: the camera goes to a shot camera by priority, with the HUD hidden, and comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/ui/button.h"
#include "presentation/CameraFocus.h"
#include "presentation/camera_rig.h"

namespace {

using camera_test::kFrame;
using Style = CameraBlendDefinition::Style;

// Two frames: each wait of no length still takes one.
constexpr double kSlack = 2 * kFrame + 1e-6;

// The controller scene plus the player's camera (priority 10), a shot camera and a focus shot.
struct FocusFixture : ::testing::Test {
  World world;
  LogCapture log;
  camera_test::CameraRig rig;
  VirtualCamera* playerCamera = nullptr;
  VirtualCamera* shotCamera = nullptr;
  _Vantle::CameraFocus* shot = nullptr;
  int starts = 0;
  int ends = 0;
  double shotTime = 0;  // game time at the last Focus

  void SetUp() override {
    rig.Load(world);
    playerCamera = GameObject::Create("PlayerCamera")->AddComponent<VirtualCamera>();
    playerCamera->transform().position(Vector3(0, 2, -4));
    shotCamera = GameObject::Create("ShotCamera")->AddComponent<VirtualCamera>();
    shotCamera->transform().position(Vector3(10, 3, 0));
    shot = GameObject::Create("GoalShot")->AddComponent<_Vantle::CameraFocus>();
    shot->VirtualCameraFocus = shotCamera;
    shot->On_VirtualCameraFocus_Start.AddListener([this] { ++starts; });
    shot->On_VirtualCameraFocus_End.AddListener([this] { ++ends; });
    world.Tick(kFrame);  // the shot starts: its camera goes off
  }

  bool ShotOn() const { return shotCamera->gameObject().activeSelf(); }
  bool HudHidden() const { return rig.ui->isFocus; }
  const CameraBlendDefinition& BrainBlend() const { return rig.brain->defaultBlend; }
  bool IsEndBlend() const {
    return BrainBlend().style == shot->BlendModeEnd.style &&
           BrainBlend().time == shot->BlendModeEnd.time;
  }
  double Since() const { return Time::timeAsDouble() - shotTime; }

  void Focus() {
    shotTime = Time::timeAsDouble();
    shot->Focus();
  }
  // Frames until `done` holds (at most `limit` seconds); returns the time since Focus.
  double RunUntil(const std::function<bool()>& done, double limit = 10) {
    const double end = Since() + limit;
    while (!done() && Since() < end) world.Tick(kFrame);
    EXPECT_TRUE(done()) << "not reached within " << limit << " s";
    return Since();
  }
  // Runs to `seconds` after Focus.
  void RunTo(double seconds) {
    while (Since() < seconds - 1e-9) world.Tick(kFrame);
  }
};

TEST_F(FocusFixture, TheDefaultShotGoesOnHoldsFiveSecondsAndComesBack) {
  ASSERT_FALSE(ShotOn()) << "switched off when the component starts";
  // Another way back than the way there, so the switch at 5 s shows.
  shot->BlendModeEnd = CameraBlendDefinition(Style::Linear, 1.f);

  Focus();
  const double on = RunUntil([&] { return ShotOn(); });
  EXPECT_NEAR(on, 0, kSlack);
  EXPECT_EQ(shotCamera->priority, 11);
  EXPECT_TRUE(HudHidden());
  EXPECT_EQ(BrainBlend().style, Style::EaseInOut);
  EXPECT_FLOAT_EQ(BrainBlend().time, 2.f);
  world.Tick(kFrame);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), shotCamera);
  ASSERT_NE(rig.brain->ActiveBlend(), nullptr);
  EXPECT_EQ(rig.brain->ActiveBlend()->style, Style::EaseInOut);

  const double started = RunUntil([&] { return starts == 1; });
  EXPECT_NEAR(started, 0, kSlack);

  const double endBlend = RunUntil([&] { return IsEndBlend(); });
  EXPECT_NEAR(endBlend - started, 5, kSlack);
  EXPECT_TRUE(ShotOn());
  EXPECT_EQ(ends, 0);

  const double off = RunUntil([&] { return !ShotOn(); });
  EXPECT_NEAR(off - endBlend, 0.1, kSlack);
  EXPECT_EQ(shotCamera->priority, 0);
  const double ended = RunUntil([&] { return ends == 1; });
  EXPECT_NEAR(ended - off, 0, kSlack);
  EXPECT_FALSE(HudHidden());

  world.Tick(kFrame);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), playerCamera);
  ASSERT_NE(rig.brain->ActiveBlend(), nullptr);
  EXPECT_EQ(rig.brain->ActiveBlend()->style, Style::Linear);
  EXPECT_TRUE(shot->gameObject().activeSelf()) << "the timed end leaves the object on";

  RunTo(ended + 3);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(FocusFixture, OffControlsSetsTheFocusAtTheStartAndOnControlsClearsItAtTheEnd) {
  struct Case {
    bool offControls, onControls;
    bool hiddenDuring, hiddenAfter;
  };
  for (Case c : {Case{true, true, true, false}, Case{true, false, true, true},
                 Case{false, true, false, false}, Case{false, false, false, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "OffControls " << c.offControls << ", OnControls " << c.onControls);
    // Each case starts from the other focus state, so a step that does nothing shows.
    rig.ui->Focus(!c.hiddenDuring);
    shot->OffControls = c.offControls;
    shot->OnControls = c.onControls;
    const int endsBefore = ends;
    Focus();
    RunUntil([&] { return ShotOn(); });
    EXPECT_EQ(HudHidden(), c.hiddenDuring);
    rig.ui->Focus(!c.hiddenAfter);
    RunUntil([&] { return ends == endsBefore + 1; });
    EXPECT_EQ(HudHidden(), c.hiddenAfter);
  }
}

TEST_F(FocusFixture, FocusEndClosesTheShotAndDisableAtEndDecidesTheObject) {
  struct Case {
    const char* name;
    bool endManually;
    bool disableAtEnd;
    float startDelay;
    double endAt;   // seconds after Focus
    int endEvents;  // once every routine is done
    bool onAgain;   // the timed routine switches the camera on after the manual end
  };
  const Case cases[] = {
      {"manual end, object off", true, true, 0, 6, 1, false},
      {"manual end, object kept", true, false, 0, 6, 1, false},
      // Switching the object off stops the timed routine too.
      {"during the timed shot, object off", false, true, 0, 1, 1, false},
      // The timed routine goes on and ends the shot a second time.
      {"during the timed shot, object kept", false, false, 0, 1, 2, false},
      {"before the cut, object kept", false, false, 2, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shot->gameObject().SetActive(true);
    shot->EndManually = c.endManually;
    shot->DisableAtEnd = c.disableAtEnd;
    shot->StartDelay = c.startDelay;
    shot->EndEventDelay = 0.5f;
    ends = 0;
    Focus();
    RunTo(c.endAt);
    if (c.endManually) {
      EXPECT_TRUE(ShotOn()) << "a manual shot stays on after its time";
      EXPECT_EQ(ends, 0);
      EXPECT_TRUE(HudHidden());
    }

    shot->FocusEnd();
    EXPECT_FALSE(ShotOn()) << "off at once";
    EXPECT_EQ(shotCamera->priority, 0);
    RunTo(c.endAt + 0.5 - kSlack);
    EXPECT_EQ(ends, 0) << "the end event waits EndEventDelay";
    RunTo(c.endAt + 0.5 + kSlack);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shot->gameObject().activeSelf(), !c.disableAtEnd);
    EXPECT_FALSE(HudHidden());

    if (c.onAgain) {
      RunTo(c.startDelay + 0.5);
      EXPECT_TRUE(ShotOn());
    }
    // Past the end of any timed routine still running.
    RunTo(c.startDelay + 5.1 + 0.5 + 0.2);
    EXPECT_EQ(ends, c.endEvents);
    EXPECT_FALSE(ShotOn());
    EXPECT_FALSE(HudHidden());
  }
}

TEST_F(FocusFixture, ATimeScaleOfZeroHoldsEveryWait) {
  shot->StartDelay = 1;
  shot->StartEventDelay = 1;
  shot->FocusTimer = 1;
  shot->EndEventDelay = 1;
  shot->BlendModeEnd = CameraBlendDefinition(Style::Linear, 1.f);
  auto stage = [&] { return std::make_tuple(ShotOn(), starts, IsEndBlend(), ends, HudHidden()); };
  // Game time stops for a while at the start and each time the shot moves on: nothing moves
  // meanwhile, so every wait is held wherever it stands.
  auto runHolding = [&](const std::function<bool()>& done) {
    int changes = 0;
    auto hold = [&] {
      const auto seen = stage();
      Time::timeScale(0);
      world.RunFor(20);
      EXPECT_EQ(stage(), seen) << "moved on with time stopped after change " << changes;
      Time::timeScale(1);
    };
    hold();
    for (int frame = 0; !done() && frame < 60 * 20; ++frame) {
      const auto before = stage();
      world.Tick(kFrame);
      if (stage() == before) continue;
      ++changes;
      hold();
    }
    return changes;
  };

  Focus();
  // On, start event, way-back blend, off, end event with the HUD back.
  EXPECT_EQ(runHolding([&] { return ends == 1; }), 5);

  shot->EndManually = true;
  Focus();
  // On with the way-there blend, start event, way-back blend; then it stays on.
  EXPECT_EQ(runHolding([&] { return IsEndBlend() && starts == 2; }), 3);
  shot->FocusEnd();  // its wait (EndEventDelay) is held as well
  EXPECT_EQ(runHolding([&] { return ends == 2; }), 1);
}

TEST_F(FocusFixture, AMissingShotCameraIsLoggedOnceAndSkipsTheShot) {
  GameObject* go = GameObject::Create("BrokenShot");
  auto* broken = go->AddComponent<_Vantle::CameraFocus>();
  broken->BlendModeStart = CameraBlendDefinition(Style::Cut, 0.f);
  broken->On_VirtualCameraFocus_Start.AddListener([this] { ++starts; });
  broken->On_VirtualCameraFocus_End.AddListener([this] { ++ends; });
  world.Tick(kFrame);  // Start
  broken->Focus();
  broken->Focus();
  broken->FocusEnd();
  world.RunFor(7);

  EXPECT_EQ(log.Count("CameraFocus"), 1u);
  EXPECT_TRUE(log.Contains("VirtualCameraFocus is not set on BrokenShot"));
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(HudHidden());
  EXPECT_EQ(BrainBlend().style, Style::EaseInOut) << "no blend was set";
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), playerCamera);
}

// Placed in content: every field by its name, the events wired, Focus called from a button.
constexpr const char* kShotScene = R"({"objects": [
  {"id": "cam", "name": "GoalCamera", "components": [{"type": "VirtualCamera"}]},
  {"id": "marker", "name": "Marker", "active": false},
  {"id": "shot", "name": "GoalShot", "components": [{"type": "CameraFocus", "fields": {
    "FocusTimer": 1, "Priority": 15,
    "BlendModeStart": {"style": "Cut", "time": 0},
    "BlendModeEnd": {"style": "EaseOut", "time": 0.5},
    "OffControls": true, "OnControls": false, "StartDelay": 0, "StartEventDelay": 0,
    "EndEventDelay": 0, "EndManually": false, "VirtualCameraFocus": "#cam",
    "FollowPlayer": true, "LookAtPlayer": true, "DisableAtEnd": true},
    "events": {
      "On_VirtualCameraFocus_Start": [
        {"target": "#marker", "component": "GameObject", "method": "SetActive", "arg": true}],
      "On_VirtualCameraFocus_End": [
        {"target": "#marker", "component": "GameObject", "method": "SetActive", "arg": false}]}}]},
  {"id": "button", "name": "ShowGoal", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#shot", "component": "CameraFocus", "method": "Focus"}]}}]}
]})";

TEST_F(FocusFixture, AShotPlacedInContentPlaysFromItsWiring) {
  world.LoadSceneNow(
      "Goal",
      [&] { SceneReader(world, "scenes/Goal.json").Build(nlohmann::json::parse(kShotScene)); },
      LoadSceneMode::Additive);
  world.Tick(kFrame);
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().back());
  ContentObjectIds& ids = world.Service<ContentObjectIds>();
  GameObject* cam = ids.Find("cam");
  GameObject* marker = ids.Find("marker");
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(marker, nullptr);
  auto* camera = cam->GetComponent<VirtualCamera>();
  EXPECT_FALSE(cam->activeSelf());

  shotTime = Time::timeAsDouble();
  ids.Find("button")->GetComponent<Button>()->onClick.Invoke();
  RunUntil([&] { return marker->activeSelf(); });
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_EQ(camera->priority, 15);
  EXPECT_EQ(camera->follow.get(), &rig.player->transform());
  EXPECT_EQ(camera->lookAt.get(), &rig.player->transform());
  EXPECT_EQ(BrainBlend().style, Style::Cut);
  EXPECT_TRUE(HudHidden());

  RunUntil([&] { return !marker->activeSelf(); }, 3);
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_EQ(BrainBlend().style, Style::EaseOut);
  EXPECT_FLOAT_EQ(BrainBlend().time, 0.5f);
  EXPECT_TRUE(HudHidden()) << "OnControls false keeps the HUD hidden";
}

}  // namespace
