// The gameplay UI: focus and the HUD fade, the moves to another level through the loading
// screen, the focused-camera buttons, hints and button sounds.
#include <gtest/gtest.h>

#include <limits>

#include "level_scenes.h"
#include "platform/device/screen.h"
#include "platform/math/random.h"
#include "platform/ui/ui_input.h"

using namespace level_test;
using _Vantle::UIManager;

namespace {

using UIFocus = Stage;

TEST_F(UIFocus, TheHudStartsInvisibleAndFadesInOverASecond) {
  // The HUD fades at 1 alpha a second, about 0.017 in a frame, so 0.05 leaves room for the first
  // frame or two of the stage.
  EXPECT_LT(ui().ControlsGroup->alpha(), 0.05f);
  EXPECT_FALSE(ui().ActionButton->gameObject().activeSelf());
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(ui().ControlsGroup->alpha(), 1.f);
  EXPECT_FLOAT_EQ(ui().HUDIndicatorGroup->alpha(), 1.f);
}

TEST_F(UIFocus, LocksInputInTheSameFrameAndFadesOutInOneSecondOfGameTime) {
  world.RunFor(1.0);
  ui().Focus(true);
  // Input is locked inside the call, before any tick. Waiting for the fade would leave the
  // controls usable while they disappear.
  EXPECT_FALSE(ui().ControlsGroup->interactable);
  // After 59 of 60 frames about 0.017 of the alpha is left, and the last frame brings it to
  // exactly 0.
  world.RunFrames(59);
  EXPECT_GT(ui().ControlsGroup->alpha(), 0.f);
  world.RunFrames(1);
  EXPECT_EQ(ui().ControlsGroup->alpha(), 0.f);
  EXPECT_EQ(ui().HUDIndicatorGroup->alpha(), 0.f);

  ui().Focus(false);
  EXPECT_TRUE(ui().ControlsGroup->interactable);
  world.RunFrames(60);
  EXPECT_EQ(ui().ControlsGroup->alpha(), 1.f);
}

TEST_F(UIFocus, TheFadeStandsStillWhileTimeIsStopped) {
  world.RunFor(1.0);
  ui().Focus(true);
  world.RunFrames(30);
  // Kept as measured so that the check after the stop can ask for exact equality: any fade step
  // taken at time scale 0 would show.
  const float half = ui().ControlsGroup->alpha();
  EXPECT_NEAR(half, 0.5f, 1e-3f);
  Time::timeScale(0);
  world.RunFor(2.0);
  EXPECT_EQ(ui().ControlsGroup->alpha(), half);
  Time::timeScale(1);
  world.RunFrames(30);
  EXPECT_EQ(ui().ControlsGroup->alpha(), 0.f);
}

TEST_F(UIFocus, TheLastCallWinsWithoutCounting) {
  world.RunFor(1.0);
  ui().Focus(true);
  ui().Focus(true);
  // A counter would still hold one focus here after two calls with true. The state is a plain
  // flag, so a single false releases it, and callers that overlap have to agree among themselves
  // who clears it.
  ui().Focus(false);
  EXPECT_FALSE(ui().isFocus);
  EXPECT_TRUE(ui().ControlsGroup->interactable);
  world.RunFor(1.0);
  EXPECT_EQ(ui().ControlsGroup->alpha(), 1.f);
}

TEST_F(UIFocus, FocusedCameraButtonsLeaveTheControlsGroupAndComeBackInPlace) {
  Button* buttons[] = {ui().PauseButton.get(), ui().InfoButton.get(), ui().SkipLevelBtn.get()};
  std::vector<Vector3> places;
  for (int i = 0; i < 3; ++i) {
    // Three different places, x = 100, 200 and 300, so a change of parent that kept the local
    // position instead of the world position would show up as a moved button.
    buttons[i]->transform().position(Vector3(100.f * (i + 1), 50.f, 0));
    places.push_back(buttons[i]->transform().position());
  }
  Transform* controls = &_Vantle::InstanceManager::Instance()->Controls->transform();

  ui().onFocusCamera(true);
  EXPECT_TRUE(ui().isFocus);
  for (int i = 0; i < 3; ++i) {
    // A group that isn't interactable locks the buttons beneath it. Moving these three under the
    // InstanceManager's Controls object keeps them usable while the focus locks ControlsGroup.
    EXPECT_EQ(buttons[i]->transform().parent(), controls);
    EXPECT_EQ(buttons[i]->transform().position(), places[i]);
    EXPECT_TRUE(buttons[i]->IsInteractable()) << "out of reach of the controls group's lock";
  }

  ui().onFocusCamera(false);
  EXPECT_FALSE(ui().isFocus);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->transform().parent(), &ui().ControlsGroup->transform());
    EXPECT_EQ(buttons[i]->transform().position(), places[i]);
  }
}

TEST_F(UIFocus, FocusedCameraWithoutInstanceManagerFocusesButLeavesTheButtons) {
  // Without an InstanceManager there is no parent to move the buttons to. The call logs one line
  // for all three, still sets the focus and leaves the buttons in the controls group.
  Destroy(&_Vantle::InstanceManager::Instance()->gameObject());
  LogCapture log;
  ui().onFocusCamera(true);
  EXPECT_EQ(log.Count("UIManager.onFocusCamera: no InstanceManager"), 1u);
  EXPECT_TRUE(ui().isFocus);
  EXPECT_EQ(ui().PauseButton->transform().parent(), &ui().ControlsGroup->transform());
}

// The moves to another level, over a scene table whose rows name Scene0, Scene1, ...; each of
// those scenes holds one marker object.
struct MoveCase {
  const char* name;
  void (UIManager::*move)();
  // The stored "Level" and "TotalLevels" before the move, and the number of rows in the scene
  // table. They vary separately, so the table may be shorter than the total claims.
  int level, total, rows;
  // A range because a random move may store any level; the other moves give the same number twice.
  int storedMin, storedMax;  // "Level" afterwards
  bool loads;
};

class UIMoves : public Stage, public ::testing::WithParamInterface<MoveCase> {
 public:
  void SetUp() override {
    // The table has to be filled before Stage::SetUp, which brings up the stage that uses it.
    tableScenes.clear();
    for (int i = 0; i < GetParam().rows; ++i) tableScenes.push_back("Scene" + std::to_string(i));
    Stage::SetUp();
    // All ten scenes are registered whatever the table's length, so a move that stays put was
    // stopped by the missing table row and not by a missing scene.
    for (int i = 0; i < 10; ++i) {
      const std::string name = "Scene" + std::to_string(i);
      world.RegisterScene(name, [name] { GameObject::Create(name + "Marker"); });
    }
    // Written once the stage is up, so nothing in its set-up can replace the values the move is
    // going to read.
    PlayerPrefs::SetInt("Level", GetParam().level);
    PlayerPrefs::SetInt("TotalLevels", GetParam().total);
  }
};

TEST_P(UIMoves, StoreTheLevelAndLoadItsSceneOrStayOnThePanel) {
  const MoveCase& c = GetParam();
  ui().LevelCompletePanel->SetActive(true);
  LogCapture log;
  (ui().*c.move)();
  // Read straight after the call: the level is stored when the move is made, not when its scene
  // arrives.
  const int stored = PlayerPrefs::GetInt("Level");
  EXPECT_GE(stored, c.storedMin);
  EXPECT_LE(stored, c.storedMax);
  if (c.loads) {
    // The loading screen waits 2.5 seconds before it starts the load. The remaining 0.1 leaves a
    // few frames for the scene to come in.
    world.RunFor(2.6);
    EXPECT_NE(GameObject::Find("Scene" + std::to_string(stored) + "Marker"), nullptr);
    EXPECT_EQ(UIManager::Instance(), nullptr) << "the load replaces the controller scene";
    return;
  }
  // Without a table row the move has to fail before it changes anything: the stored level is as
  // before, the loading screen stays hidden and, after the usual wait, the UI is still there.
  EXPECT_EQ(log.Count("the scene table has no entry for level"), 1u);
  EXPECT_FALSE(ui().Loading->activeSelf());
  world.RunFor(2.6);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level);
  Screen::SetResolution(1920, 1080);
  // A real click and not a direct Invoke, so a loading screen left over the panel or a locked
  // group would make it fail.
  EXPECT_TRUE(UiInput::Click(GameObject::Find("NextButton"))) << "the panel's buttons still work";
}

// Next from 2 of 10 stores 3. From 9 the next would be 10, past the last level, so it draws from 0
// to 9. A total of 0 or -3 leads to level 0. With two rows, 0 and 1, Next from 1 finds no row 2
// and level 1 stays stored.
INSTANTIATE_TEST_SUITE_P(
    Table, UIMoves,
    ::testing::Values(
        MoveCase{"NextAdvances", &UIManager::Next, 2, 10, 10, 3, 3, true},
        MoveCase{"NextAfterTheLastIsRandom", &UIManager::Next, 9, 10, 10, 0, 9, true},
        MoveCase{"NextWithoutTotalIsLevel0", &UIManager::Next, 0, 0, 10, 0, 0, true},
        MoveCase{"NegativeTotalActsAsZero", &UIManager::Next, 4, -3, 10, 0, 0, true},
        MoveCase{"NextWithoutRowStays", &UIManager::Next, 1, 10, 2, 1, 1, false},
        MoveCase{"RestartLoadsTheStoredLevel", &UIManager::Restart, 4, 10, 10, 4, 4, true},
        MoveCase{"RestartWithoutRowStays", &UIManager::Restart, 12, 10, 10, 12, 12, false},
        MoveCase{"RandomWithoutRowStays", &UIManager::RandomLevel, 3, 0, 0, 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The random move over ten levels, with the draw scripted: a scripted draw is held inside the
// range asked for, so the extremes show exactly which indices the move can reach.
struct RandomCase {
  const char* name;
  int total;
  int draw;
  int stored;
};

class UIRandom : public Stage, public ::testing::WithParamInterface<RandomCase> {
 public:
  ScriptedRandom scripted;
  void SetUp() override {
    tableScenes.clear();
    for (int i = 0; i < 10; ++i) tableScenes.push_back("Scene" + std::to_string(i));
    Stage::SetUp();
    for (const std::string& name : tableScenes)
      world.RegisterScene(name, [name] { GameObject::Create(name + "Marker"); });
    PlayerPrefs::SetInt("Level", 4);
    PlayerPrefs::SetInt("TotalLevels", GetParam().total);
    // Set after Stage::SetUp, so a random draw made while the stage comes up can't use the
    // scripted value.
    Random::SetSource(&scripted);
  }
  // The source is a member of this fixture and goes away with it, so it has to be detached first
  // or later draws would go through a dangling pointer.
  void TearDown() override { Random::SetSource(nullptr); }
};

TEST_P(UIRandom, DrawsFromTheFirstToTheLastLevelBothIncluded) {
  const RandomCase& c = GetParam();
  // The draw is queued before the move asks for it. Being held inside the requested range, it
  // shows the range's ends directly.
  scripted.PushInt(c.draw);
  ui().RandomLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.stored);
  world.RunFor(2.6);
  EXPECT_NE(GameObject::Find("Scene" + std::to_string(c.stored) + "Marker"), nullptr);
}

// With ten levels, the smallest int ends up as 0, and both 10 and the largest int as 9, so the
// total itself is never drawn. With one level even the largest int gives 0.
INSTANTIATE_TEST_SUITE_P(
    Draws, UIRandom,
    ::testing::Values(RandomCase{"Lowest", 10, std::numeric_limits<int>::min(), 0},
                      RandomCase{"First", 10, 0, 0}, RandomCase{"Last", 10, 9, 9},
                      RandomCase{"PastTheLast", 10, 10, 9},
                      RandomCase{"Highest", 10, std::numeric_limits<int>::max(), 9},
                      RandomCase{"OneLevel", 1, std::numeric_limits<int>::max(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

using UILoading = Stage;

TEST_F(UILoading, TheBarFollowsProgressOverNinetyPercent) {
  world.RegisterScene("Scene1", [] { GameObject::Create("Scene1Marker"); });
  // Progress climbs to 0.9 over four frames: 0.225, 0.45, 0.675, 0.9. Divided by 0.9, these are
  // the fills of 0.25 to 1 expected below, so the bar is full just before the scene switches.
  world.SetLoadFrames(4);
  // A slowed game must not carry over into the next level, so LoadScene puts the time scale back
  // to 1 at once.
  Time::timeScale(0.25f);
  ui().LoadScene("Scene1");
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(ui().Loading->activeSelf());
  // 150 frames at 60 a second are the 2.5 seconds of waiting. The load operation exists from here
  // on, and its progress shows from the next tick.
  world.RunFrames(150);
  ASSERT_NE(ui().operation, nullptr);
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.f};
  for (float fill : expected) {
    world.Tick(1 / 60.0);
    EXPECT_FLOAT_EQ(ui().LoadingSlider->fillAmount(), fill);
  }
  world.Tick(1 / 60.0);
  EXPECT_NE(GameObject::Find("Scene1Marker"), nullptr);
}

TEST_F(UILoading, StartsTwoAndAHalfSecondsOfRealTimeLaterWhileTimeIsStopped) {
  ui().LoadScene("Scene1");
  // Stopped after the call, since LoadScene itself sets the scale to 1. The wait still ends on
  // frame 150, so it runs on real time and a pause can't hold up the load.
  Time::timeScale(0);
  world.RunFrames(149);
  EXPECT_EQ(ui().operation, nullptr);
  world.RunFrames(1);
  EXPECT_NE(ui().operation, nullptr);
}

TEST_F(UILoading, AnUnknownSceneIsLoggedAndTheLoadingScreenGoesAway) {
  LogCapture log;
  ui().LoadScene("Nowhere");
  // The name is tried only once the wait is over, so the failure comes late and the loading screen
  // has to be taken down again then, or it would cover the game for good.
  world.RunFor(2.6);
  EXPECT_EQ(log.Count("UIManager.LoadingScene: could not load \"Nowhere\""), 1u);
  EXPECT_FALSE(ui().Loading->activeSelf());
}

using UIWidgets = Stage;

TEST_F(UIWidgets, ChangeHintHidesTheInfoButtonAndReplaysTheOpenTween) {
  // Switched on first, so that finding it inactive afterwards is the work of ChangeHint and not
  // its starting state.
  ui().InfoButton->gameObject().SetActive(true);
  ui().ChangeHint("Find the <b>key</b>");
  EXPECT_FALSE(ui().InfoButton->gameObject().activeSelf());
  EXPECT_EQ(ui().HintText->text(), "Find the <b>key</b>");
  EXPECT_TRUE(ui().HintPanel->isPlaying());
  // Long enough for the opening tween to finish. It must end at full scale, since a hint replayed
  // from a partly open panel would otherwise stay the wrong size.
  world.RunFor(1.0);
  EXPECT_EQ(ui().HintPanel->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(UIWidgets, PressButtonPlaysTheClickOnceAndNothingWithoutSound) {
  // The journal is shared by all audio sources and outlives a test, so it is emptied before the
  // plays are counted.
  AudioSource::ClearJournal();
  ui().PressButton();
  ASSERT_EQ(AudioSource::Journal().size(), 1u);
  EXPECT_EQ(AudioSource::Journal()[0].clipName, "Click");
  EXPECT_TRUE(AudioSource::Journal()[0].oneShot);
  // A UI without a button sound is a valid set-up: the press is silent and the journal keeps its
  // single entry.
  ui().ButtonSound = nullptr;
  ui().PressButton();
  EXPECT_EQ(AudioSource::Journal().size(), 1u);
}

TEST_F(UIWidgets, ResumeShowsTheInstanceManagersCanvasAndSkipsWithoutOne) {
  GameObject* shared = _Vantle::InstanceManager::Instance()->GameplayCanvas.get();
  GameObject* own = GameObject::Create("OwnCanvas");
  // Two separate canvases, both hidden, so the test can tell which of them Resume shows.
  ui().GameplayCanvas = own;
  shared->SetActive(false);
  own->SetActive(false);
  ui().Resume();
  EXPECT_TRUE(shared->activeSelf());
  EXPECT_FALSE(own->activeSelf()) << "the environment scene's canvas, not the UI's own";

  Destroy(&_Vantle::InstanceManager::Instance()->gameObject());
  LogCapture log;
  ui().Resume();
  // A missing InstanceManager is accepted here without a log line, unlike in onFocusCamera, and
  // Resume doesn't fall back to the UI's own canvas.
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_FALSE(own->activeSelf());
}

// The UI's own switches, each set both ways from the opposite state.
struct UISwitch {
  const char* name;
  void (UIManager::*call)(bool);
  bool state;
};

class UISwitches : public Stage, public ::testing::WithParamInterface<UISwitch> {
 public:
  // As the level start hands it over.
  void SetUp() override {
    Stage::SetUp();
    // The stage leaves the UI's canvas unset, so without this line the canvas cases would
    // dereference null.
    ui().GameplayCanvas = _Vantle::InstanceManager::Instance()->GameplayCanvas;
  }
  bool CanvasShown() { return ui().GameplayCanvas->activeSelf(); }
  bool RigOn() { return ui().InputRig->enabled(); }
};

TEST_P(UISwitches, SetTheirOwnPartAndNothingElse) {
  const UISwitch& c = GetParam();
  // Tells the two switches apart by comparing the member pointer, which decides which part should
  // change and which should keep its value.
  const bool canvas = c.call == &UIManager::GameplayCanvasHandle;
  // Both parts start opposite to the requested state. The called switch must flip its own, and the
  // other must still read !c.state, so a call that touched both would fail.
  ui().GameplayCanvas->SetActive(!c.state);
  ui().InputRig->enabled(!c.state);
  (ui().*c.call)(c.state);
  EXPECT_EQ(CanvasShown(), canvas ? c.state : !c.state);
  EXPECT_EQ(RigOn(), canvas ? !c.state : c.state);
  if (!canvas) {
    EXPECT_EQ(ui().InputRig->Live(), c.state) << "the rig's controls follow it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UISwitches,
    ::testing::Values(UISwitch{"HideCanvas", &UIManager::GameplayCanvasHandle, false},
                      UISwitch{"ShowCanvas", &UIManager::GameplayCanvasHandle, true},
                      UISwitch{"RigOff", &UIManager::InputRigState, false},
                      UISwitch{"RigOn", &UIManager::InputRigState, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIWidgets, TheCanvasSwitchWithoutACanvasDoesNothing) {
  // States the precondition: the stage gives the UI no canvas, and the switch has to accept that
  // without a log line.
  ASSERT_EQ(ui().GameplayCanvas, nullptr);
  LogCapture log;
  ui().GameplayCanvasHandle(false);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(UIWidgets, BoolFloatPicksByTheFlag) {
  EXPECT_EQ(ui().BoolFloat(true, 2.5f, -4.f), 2.5f);
  EXPECT_EQ(ui().BoolFloat(false, 2.5f, -4.f), -4.f);
}

// Whether the value is the positive one within a relative tolerance of one millionth, with a floor
// of a few of the smallest floats near zero; the negative value never counts.
TEST_F(UIWidgets, FloatBoolTellsApproximateEqualityWithThePositiveValue) {
  // The smallest positive float, about 1.4e-45. The cases near zero count in multiples of it,
  // since a relative tolerance shrinks to nothing there.
  constexpr float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float value, positive, negative;
    bool expected;
  };
  // Around 1 the limit is about 0.000001, so 1.0000005 matches and 1.000002 doesn't. Around a
  // million it is about 1, so a gap of 0.5 passes and 2 fails. Against 0 the floor decides: 7 of
  // the smallest steps pass and 8 don't, which also rules out 1e-40.
  const Case cases[] = {
      {1.f, 1.f, 0.f, true},          {1.f, 0.f, 1.f, false},  // equal to the negative value only
      {1.f, 1.0000005f, 7.f, true},   {1.f, 1.000002f, 1.f, false},
      {-1.f, -1.0000005f, 0.f, true}, {-1.f, 1.f, -1.f, false},
      {1e6f, 1e6f + 0.5f, 0.f, true},  // the tolerance grows with the magnitude
      {1e6f, 1e6f + 2.f, 0.f, false}, {0.f, 7 * tiny, 0.f, true},
      {0.f, 8 * tiny, 0.f, false},    {0.f, 1e-40f, 0.f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui().FloatBool(c.value, c.positive, c.negative), c.expected)
        << c.value << " vs " << c.positive << " (negative " << c.negative << ")";
  }
}

TEST_F(UIWidgets, SkipWithoutCurrentLevelIsLoggedOnce) {
  LogCapture log;
  ui().SkipLevel();
  EXPECT_EQ(log.Count("UIManager.SkipLevel: no current level"), 1u);
  // The missing level has to be noticed before an ad is requested, or the player would watch one
  // for a skip that can't happen.
  EXPECT_TRUE(ads.empty());
}

}  // namespace
