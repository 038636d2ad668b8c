/*
 * Runs the instance manager against the collaborators it finds in a gameplay scene: the game
 * manager, the UI, the level and the camera. The shared fixture builds that scene, gives it one
 * tick and starts level 0; each test then calls an operation and looks at its effect on the other
 * objects, often some frames later. Further tests leave the manager alone in a world to check its
 * log messages, or build it from JSON to check the wiring. Delays are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/feedback/feedback_player.h"
#include "platform/feedback/zip_line_action.h"
#include "platform/input/touch_control_rig.h"
#include "platform/persistence/save_package.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

using namespace _Vantle;

namespace {

// Away from the origin and from the checkpoint pose used below, so a test can tell which of the
// places the player was put at.
const Vector3 kStart(5, 0, 5);

// One environment scene with what the controller scene brings, started on level 0.
struct InstanceScene : ::testing::Test {
  World world;
  InstanceManager* instances = nullptr;
  UIManager* ui = nullptr;
  Level* level = nullptr;
  GameObject* player = nullptr;
  GameObject* zipHandler = nullptr;
  CameraBrain* brain = nullptr;
  Text* task = nullptr;
  Tween* taskTween = nullptr;
  Tween* otherTween = nullptr;
  int failures = 0;

  void SetUp() override {
    world.LoadSceneNow("Gameplay", [&] {
      auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
      player = GameObject::Create("Player");
      gm->Player = player->AddComponent<Animator>();
      player->AddComponent<FeedbackPlayer>();
      player->AddComponent<ZipLineAction>();
      // Starting a level places the player, and the game manager reports a set-up error when it
      // has no partner to place as well.
      gm->Partner = GameObject::Create("Partner");
      auto* cameras = GameObject::Create("Cameras")->AddComponent<CameraManager>();
      brain = GameObject::Create("MainCamera")->AddComponent<CameraBrain>();
      cameras->CameraBrain = brain;

      GameObject* hud = GameObject::Create("HUD");
      ui = hud->AddComponent<UIManager>();
      ui->ControlsGroup =
          GameObject::Create("Controls", &hud->transform())->AddComponent<CanvasGroup>();
      Transform* controls = &ui->ControlsGroup->transform();
      ui->PauseButton = GameObject::Create("PauseButton", controls)->AddComponent<Button>();
      ui->InfoButton = GameObject::Create("InfoButton", controls)->AddComponent<Button>();
      ui->SkipLevelBtn = GameObject::Create("SkipLevelBtn", controls)->AddComponent<Button>();
      ui->ActionButton = GameObject::Create("Action", &hud->transform())->AddComponent<Button>();
      ui->InputRig =
          GameObject::Create("InputRig", &hud->transform())->AddComponent<TouchControlRig>();
      GameObject* hint = GameObject::Create("HintPanel", &hud->transform());
      ui->HintPanel = hint->AddComponent<Tween>();
      ui->HintPanel->id = "Open";
      // With automatic play off, a playing tween can only mean that something started it
      // explicitly.
      ui->HintPanel->playOnEnable = false;
      ui->HintText = GameObject::Create("HintText", &hint->transform())->AddComponent<Text>();
      ui->Loading = GameObject::Create("Loading", &hud->transform());
      ui->LoadingSlider =
          GameObject::Create("LoadingBar", &ui->Loading->transform())->AddComponent<Image>();
      // The loading screen and the panels below start hidden, so a test that finds one active
      // knows that the operation showed it.
      ui->Loading->SetActive(false);
      ui->LevelCompletePanel = GameObject::Create("Complete", &hud->transform());
      ui->LevelFailedPanel = GameObject::Create("Failed", &hud->transform());
      ui->PausePanel = GameObject::Create("Pause", &hud->transform());
      for (GameObject* panel :
           {ui->LevelCompletePanel.get(), ui->LevelFailedPanel.get(), ui->PausePanel.get()})
        panel->SetActive(false);

      auto* levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
      GameObject* start = GameObject::Create("Start");
      start->transform().position(kStart);
      start->transform().rotation(Quaternion::Euler(0, 90, 0));
      level = GameObject::Create("Level 0")->AddComponent<Level>();
      level->PlayerInitPosition = &start->transform();
      // Counts how often the level fails, not just whether it did; the test with two deaths
      // depends on that.
      level->OnFailed.AddListener([this] { ++failures; });
      levels->Levels.push_back({0, level});

      instances = GameObject::Create("Instances")->AddComponent<InstanceManager>();
      instances->Controls = GameObject::Create("FocusControls");
      zipHandler = GameObject::Create("ZipHandler");
      instances->ZiplineHandler = zipHandler;
      GameObject* taskLine = GameObject::Create("Task");
      task = taskLine->AddComponent<Text>();
      taskTween = taskLine->AddComponent<Tween>();
      taskTween->id = "Task";
      // A second tween with another id sits on the same object, so that a test can see whether
      // only the one called "Task" is played.
      otherTween = taskLine->AddComponent<Tween>();
      otherTween->id = "Other";
      for (Tween* t : {taskTween, otherTween}) t->playOnEnable = false;
      // The line starts hidden, and ChangeTask has to activate it as well as fill it.
      taskLine->SetActive(false);
      instances->TaskText = task;
    });
    // This tick gives the new components their first frame before the level is started. The frame
    // counts in the tests begin after it.
    world.Tick(1 / 60.0);
    LevelManager::Instance()->NextActivity();
  }

  void Frames(int n) { world.RunFrames(n); }
  int FeedbackPlays() const { return player->GetComponent<FeedbackPlayer>()->playCount(); }
  bool Shown(const Ref<GameObject>& panel) const { return panel->activeSelf(); }
};

// The text has 16 visible characters, and its two tags add 7 more that are never counted as typed.
// With 10 characters visible the line must read "Find the <b>r</b>", with the closing tag already
// there.
TEST_F(InstanceScene, ChangeTaskTypesARichTextTaskInWithoutEverShowingPartOfATag) {
  const std::string full = "Find the <b>red</b> key";
  instances->ChangeTask(full);

  EXPECT_TRUE(task->gameObject().activeSelf());
  EXPECT_TRUE(taskTween->isPlaying());
  EXPECT_FALSE(otherTween->isPlaying());

  bool sawBoldWhileTyping = false;
  int shown = 0;
  // Each pass checks before it advances a frame, so the first one sees the line as ChangeTask left
  // it. The 61 frames cover the whole second of typing.
  for (int frame = 0; frame < 61; ++frame) {
    const std::string& now = task->text();
    const int visible = RichText::VisibleLength(now);
    // Whatever is on screen is a clean prefix: whole tags only, the closing tag right after.
    EXPECT_EQ(now, RichText::TypedPrefix(full, visible)) << "frame " << frame;
    EXPECT_EQ(task->visibleText().find('<'), std::string::npos) << "frame " << frame;
    // The visible part may stand still between frames but must never shrink.
    EXPECT_GE(visible, shown);
    shown = visible;
    // Records that the loop really met a half-typed bold word. Without it, a line that jumped from
    // empty to complete would pass the checks above.
    if (visible < RichText::VisibleLength(full) && now.find("<b>r") != std::string::npos)
      sawBoldWhileTyping = true;
    Frames(1);
  }
  EXPECT_EQ(task->text(), full);
  EXPECT_TRUE(sawBoldWhileTyping);
}

// The old typing must stop, not just be overwritten: if it ran on, it could write "First task"
// over the new line during the following frames.
TEST_F(InstanceScene, ANewTaskReplacesTheOneBeingTyped) {
  instances->ChangeTask("First task");
  Frames(20);
  const double midway = taskTween->elapsed();
  instances->ChangeTask("Second");
  EXPECT_EQ(task->text(), "");
  // A tween that had never advanced would also read 0 after the second call, so this makes sure
  // that there was progress to reset.
  EXPECT_GT(midway, 0.0);
  EXPECT_EQ(taskTween->elapsed(), 0.0) << "the Task tween starts again from its beginning";
  EXPECT_TRUE(taskTween->isPlaying());
  Frames(61);
  EXPECT_EQ(task->text(), "Second");
}

// PlayerDie does its work in two steps: the feedback comes with the call, and the failure comes
// after 0.5 s, which is 30 frames. The dead flag, the panel and the focus belong to the second
// step, so nothing of them shows after 29 frames.
TEST_F(InstanceScene, DeathPlaysTheFeedbackAtOnceAndFailsTheLevelHalfASecondLater) {
  instances->PlayerDie();
  EXPECT_EQ(FeedbackPlays(), 1);
  Frames(29);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(instances->playerIsDead);
  EXPECT_FALSE(Shown(ui->LevelFailedPanel));
  Frames(1);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(instances->playerIsDead);
  EXPECT_TRUE(Shown(ui->LevelFailedPanel));
  EXPECT_TRUE(ui->isFocus);
}

// With the time scale at 0, even 120 frames do not shorten the delay. Once time runs again, the
// full 30 frames are still needed.
TEST_F(InstanceScene, DeathWaitsForGameTime) {
  Time::timeScale(0.f);
  instances->PlayerDie();
  Frames(120);
  EXPECT_EQ(failures, 0);
  Time::timeScale(1.f);
  Frames(30);
  EXPECT_EQ(failures, 1);
}

// The calls are not merged: each plays the feedback and runs its own delay. The dead flag cannot
// hold the second one back, since it is not set until a delay has ended.
TEST_F(InstanceScene, TwoDeathsInOneFrameFailTheLevelTwice) {
  instances->PlayerDie();
  instances->PlayerDie();
  Frames(30);
  EXPECT_EQ(FeedbackPlays(), 2);
  EXPECT_EQ(failures, 2);
}

// The handler is handed over by a delayed step that begins when the manager starts, so it is
// absent after 59 frames and arrives, once, in the 60th.
TEST_F(InstanceScene, TheZipLineGetsItsHandlerOneSecondAfterStart) {
  auto* zipLine = player->GetComponent<ZipLineAction>();
  Frames(59);  // counted from the frame after the one that started it
  EXPECT_TRUE(zipLine->handovers().empty());
  Frames(1);
  ASSERT_EQ(zipLine->handovers().size(), 1u);
  EXPECT_EQ(zipLine->handler.get(), zipHandler);
}

// Besides the expected pose, each case names the message that must be logged once and the one that
// must not appear, which shows which source of the pose was used.
struct RespawnCase {
  const char* name;
  bool checkpointSaved;
  Vector3 at;
  float yaw;
  const char* line;
  const char* notLine;
};

struct Respawn : InstanceScene, ::testing::WithParamInterface<RespawnCase> {};

// A saved checkpoint takes precedence over the level's start position, which is the fallback when
// nothing has been saved. Clearing the panels, the focus and the dead flag is the same either way.
TEST_P(Respawn, PlacesThePlayerClearsThePanelsAndTheFocus) {
  const RespawnCase& c = GetParam();
  if (c.checkpointSaved)
    SavePackage::SavePose("savePos", {Vector3(1, 2, 3), Quaternion::Euler(0, 180, 0)});
  // A real death puts the failed panel, the focus and the dead flag in place, so the respawn has
  // something to undo. The pause panel is opened by hand below for the same reason.
  instances->PlayerDie();
  Frames(30);
  // Moved far from both expected places, so the player cannot already be standing at the right
  // one.
  player->transform().position(Vector3(40, 0, 40));
  ui->PausePanel->SetActive(true);
  // Capturing starts here so that messages from the death are not counted.
  LogCapture log;

  instances->RespawnPlayer();

  EXPECT_LT(Vector3::Distance(player->transform().position(), c.at), 1e-4f);
  EXPECT_NEAR(player->transform().eulerAngles().y, c.yaw, 1e-3);
  EXPECT_EQ(log.Count(c.line), 1u);
  EXPECT_FALSE(log.Contains(c.notLine));
  EXPECT_FALSE(instances->playerIsDead);
  EXPECT_FALSE(Shown(ui->LevelFailedPanel));
  EXPECT_FALSE(Shown(ui->PausePanel));
  EXPECT_FALSE(Shown(ui->LevelCompletePanel));
  EXPECT_FALSE(ui->isFocus);
  EXPECT_TRUE(ui->ControlsGroup->interactable);
}

INSTANTIATE_TEST_SUITE_P(InstanceManager, Respawn,
                         ::testing::Values(RespawnCase{"AtTheCheckpoint", true, Vector3(1, 2, 3),
                                                       180.f, "Respawn Guaranted",
                                                       "Position Not Saved"},
                                           RespawnCase{"AtTheLevelStart", false, kStart, 90.f,
                                                       "Position Not Saved", "Respawn Guaranted"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With neither a checkpoint nor a start position there is nowhere to put the player. The position
// stays as it was, but the panels and the focus must still be cleared, or the player would be
// stuck behind them.
TEST_F(InstanceScene, RespawnWithoutAnyPoseLeavesThePlayerAndStillClearsTheUI) {
  level->PlayerInitPosition = nullptr;
  player->transform().position(Vector3(40, 0, 40));
  ui->LevelCompletePanel->SetActive(true);
  ui->Focus(true);
  LogCapture log;
  instances->RespawnPlayer();
  EXPECT_EQ(player->transform().position(), Vector3(40, 0, 40));
  EXPECT_TRUE(log.Contains("Position Not Saved"));
  EXPECT_FALSE(Shown(ui->LevelCompletePanel));
  EXPECT_FALSE(ui->isFocus);
}

// The scene-bound switches, called by name as scene events call them: each sets exactly its own
// part to the state asked for and leaves the others alone.
enum class Target { Player, InputRig, CameraBrain, ActionButton, ControlsGroup };

struct SwitchCase {
  const char* name;
  const char* method;
  std::optional<bool> arg;  // none: the method takes no argument
  Target part;
  bool expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

// Reads and writes each part in the form the manager switches it: the input rig by its component's
// enabled flag, the others by the active state of their game objects. State and Set must use the
// same form for a part, or the comparison means nothing.
struct Switches : InstanceScene, ::testing::WithParamInterface<SwitchCase> {
  bool State(Target p) const {
    switch (p) {
      case Target::Player:
        return player->activeSelf();
      case Target::InputRig:
        return ui->InputRig->enabled();
      case Target::CameraBrain:
        return brain->gameObject().activeSelf();
      case Target::ActionButton:
        return ui->ActionButton->gameObject().activeSelf();
      case Target::ControlsGroup:
        return ui->ControlsGroup->gameObject().activeSelf();
    }
    // No enumerator gets here; the line gives the function a value on every path.
    return false;
  }
  void Set(Target p, bool on) {
    switch (p) {
      case Target::Player:
        player->SetActive(on);
        break;
      case Target::InputRig:
        ui->InputRig->enabled(on);
        break;
      case Target::CameraBrain:
        brain->gameObject().SetActive(on);
        break;
      case Target::ActionButton:
        ui->ActionButton->gameObject().SetActive(on);
        break;
      case Target::ControlsGroup:
        ui->ControlsGroup->gameObject().SetActive(on);
        break;
    }
  }
};

TEST_P(Switches, SetOnlyTheirOwnPart) {
  const SwitchCase& c = GetParam();
  const Target all[] = {Target::Player, Target::InputRig, Target::CameraBrain, Target::ActionButton,
                        Target::ControlsGroup};
  // Every part starts opposite to the asked state, so a write to the wrong part shows.
  for (Target p : all) Set(p, !c.expected);

  const TypeDescriptor* type = TypeRegistry::Get().Find("InstanceManager");
  ASSERT_NE(type, nullptr);
  // The lookup takes the kind of argument as well as the name, so StartGame is found with None and
  // the other switches with Bool.
  const MethodInfo* method = type->FindMethod(c.method, c.arg ? ArgKind::Bool : ArgKind::None);
  ASSERT_NE(method, nullptr) << c.method;
  method->invoke(*instances, c.arg ? Arg(*c.arg) : Arg());

  // For SwitchPlayerOff all parts start on, and afterwards the player must be off and the other
  // four still on.
  for (Target p : all)
    EXPECT_EQ(State(p), p == c.part ? c.expected : !c.expected) << "part " << static_cast<int>(p);
}

INSTANTIATE_TEST_SUITE_P(
    InstanceManager, Switches,
    ::testing::Values(
        SwitchCase{"SwitchPlayerOff", "SwitchPlayer", false, Target::Player, false},
        SwitchCase{"SwitchPlayerOn", "SwitchPlayer", true, Target::Player, true},
        SwitchCase{"InputRigOff", "InputRigState", false, Target::InputRig, false},
        SwitchCase{"InputRigOn", "InputRigState", true, Target::InputRig, true},
        SwitchCase{"CameraOff", "ChangeCameraState", false, Target::CameraBrain, false},
        SwitchCase{"CameraOn", "ChangeCameraState", true, Target::CameraBrain, true},
        SwitchCase{"ActionButtonOff", "ActionButtonState", false, Target::ActionButton, false},
        SwitchCase{"ActionButtonOn", "ActionButtonState", true, Target::ActionButton, true},
        SwitchCase{"StartGameShowsTheControls", "StartGame", std::nullopt, Target::ControlsGroup,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceScene, AHintReachesTheGameplayUI) {
  // The button is switched on first, so finding it inactive later is the work of ChangeHint.
  ui->InfoButton->gameObject().SetActive(true);
  instances->ChangeHint("Climb the <b>ladder</b>");
  EXPECT_EQ(ui->HintText->text(), "Climb the <b>ladder</b>");
  EXPECT_FALSE(ui->InfoButton->gameObject().activeSelf());
  EXPECT_TRUE(ui->HintPanel->isPlaying());
}

// Two objects have similar names here: the buttons move from the UI's ControlsGroup to the
// manager's own Controls object. The group stops being interactable during the focus, and the move
// takes the buttons out from under it. Ending the focus must undo both.
TEST_F(InstanceScene, AFocusedCameraTakesTheHudButtonsUnderControlsAndGivesThemBack) {
  Button* buttons[] = {ui->PauseButton.get(), ui->InfoButton.get(), ui->SkipLevelBtn.get()};
  instances->onFocusCamera(true);
  EXPECT_TRUE(ui->isFocus);
  EXPECT_FALSE(ui->ControlsGroup->interactable);
  for (Button* b : buttons) EXPECT_EQ(b->transform().parent(), &instances->Controls->transform());

  instances->onFocusCamera(false);
  EXPECT_FALSE(ui->isFocus);
  EXPECT_TRUE(ui->ControlsGroup->interactable);
  for (Button* b : buttons) EXPECT_EQ(b->transform().parent(), &ui->ControlsGroup->transform());
}

// The load is the gameplay UI's routine: it goes on when the instance manager's object is hidden.
TEST_F(InstanceScene, LoadSceneRunsTheUILoadingScreen) {
  world.RegisterScene("Yard", [] { GameObject::Create("YardMarker"); });
  // Game time is stopped as it would be in a pause, and LoadScene must set it running again.
  Time::timeScale(0.f);
  instances->LoadScene("Yard");
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(ui->Loading->activeSelf());
  // A routine belonging to this object would stop with it, so the scene can only arrive if the UI
  // runs the load.
  instances->gameObject().SetActive(false);
  // The loading screen is shown for a while before the load itself begins: after 2.4 s there is
  // still no operation, and by 2.6 s the new scene's object exists.
  world.RunFor(2.4);
  EXPECT_EQ(ui->operation, nullptr);
  world.RunFor(0.2);
  EXPECT_NE(GameObject::Find("YardMarker"), nullptr);
}

// An instance manager with nothing around it: every operation logs what it misses and returns.
TEST(InstanceManagerAlone, EachOperationLogsItsMissingCollaboratorOnce) {
  struct Case {
    const char* line;
    std::function<void(InstanceManager&, World&)> run;
  };
  // Most operations report at once. PlayerDie looks for the level manager only after its half
  // second, and Start looks for the game manager after a second, so those two entries also run the
  // frames needed.
  const std::vector<Case> cases = {
      {"ChangeTask: TaskText is not set", [](auto& m, auto&) { m.ChangeTask("Go"); }},
      {"ChangeHint: no UIManager", [](auto& m, auto&) { m.ChangeHint("Look"); }},
      {"StartGame: no UIManager", [](auto& m, auto&) { m.StartGame(); }},
      {"LoadScene: no UIManager", [](auto& m, auto&) { m.LoadScene("Gameplay"); }},
      {"SwitchPlayer: no GameManager", [](auto& m, auto&) { m.SwitchPlayer(false); }},
      {"InputRigState: no UIManager", [](auto& m, auto&) { m.InputRigState(false); }},
      {"SetPlayerPosition: no GameManager",
       [](auto& m, auto&) { m.SetPlayerPosition(&m.transform()); }},
      {"ChangeCameraState: no CameraManager", [](auto& m, auto&) { m.ChangeCameraState(false); }},
      {"onFocusCamera: no UIManager", [](auto& m, auto&) { m.onFocusCamera(true); }},
      {"ActionButtonState: no UIManager", [](auto& m, auto&) { m.ActionButtonState(true); }},
      {"PlayerDie: no LevelManager",
       [](auto& m, auto& w) {
         m.PlayerDie();
         w.RunFrames(30);
       }},
      {"RespawnPlayer: no UIManager", [](auto& m, auto&) { m.RespawnPlayer(); }},
      {"Start: no GameManager", [](auto&, auto& w) { w.RunFrames(61); }},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one manager's delayed messages out of the next case's log.
    World world;
    auto* manager = GameObject::Create("Instances")->AddComponent<InstanceManager>();
    LogCapture log;
    c.run(*manager, world);
    EXPECT_EQ(log.Count(c.line), 1u) << c.line;
  }
}

// The accessor keeps to the first manager. When that one is destroyed it returns null, although a
// second is still in the scene, so callers must be ready for null.
TEST(InstanceManagerAlone, TheAccessorDoesNotSearchTheScenes) {
  World world;
  auto* first = GameObject::Create("First")->AddComponent<InstanceManager>();
  GameObject::Create("Second")->AddComponent<InstanceManager>();
  EXPECT_EQ(InstanceManager::Instance(), first);
  Destroy(first->gameObject());
  EXPECT_EQ(InstanceManager::Instance(), nullptr);
}

// The references use the ids with a leading #, and the manager's fields name objects that come
// later in the list, so they must be resolved after all objects are known. The task line is
// inactive and has no tween, and ChangeTask must cope with both.
const char* kTaskScene = R"({"objects": [
  {"id": "instances", "name": "Instances", "components": [{"type": "InstanceManager", "fields": {
    "TaskText": "#task", "GameplayCanvas": "#canvas", "Controls": "#controls",
    "ZiplineHandler": "#zip"}}]},
  {"id": "task", "name": "Task", "active": false, "components": [{"type": "Text"}]},
  {"id": "canvas", "name": "Canvas"},
  {"id": "controls", "name": "Controls"},
  {"id": "zip", "name": "Zip"},
  {"id": "trigger", "name": "Trigger", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#instances", "component": "InstanceManager", "method": "ChangeTask",
     "arg": "Cross the <i>yard</i>"}]}}]}
]})";

TEST(InstanceManagerContent, ScenesWireTheTaskLine) {
  World world;
  LogCapture log;
  world.LoadSceneNow("Gameplay", [&] {
    SceneReader(world, "scenes/Gameplay.json").Build(nlohmann::json::parse(kTaskScene));
  });
  // Loading errors are counted, not thrown, so the count is checked before anything is used, and
  // the first log line is shown as the reason.
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
  InstanceManager* instances = InstanceManager::Instance();
  ASSERT_NE(instances, nullptr);
  EXPECT_NE(instances->GameplayCanvas.get(), nullptr);
  EXPECT_NE(instances->Controls.get(), nullptr);
  EXPECT_NE(instances->ZiplineHandler.get(), nullptr);

  // The click passes the string from the scene to ChangeTask by method name. The tags must arrive
  // unchanged, and 61 frames are enough for the typing to finish.
  GameObject::Find("Trigger")->GetComponent<Button>()->onClick.Invoke();
  world.RunFrames(61);
  EXPECT_EQ(instances->TaskText->text(), "Cross the <i>yard</i>");
  EXPECT_TRUE(instances->TaskText->gameObject().activeSelf());
}

}  // namespace
