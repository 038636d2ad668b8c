/*
 * These tests play through the start of a level: a loader in the gameplay scene brings in the
 * controller scene over several frames, showing its progress on a panel, bar and label. When the
 * load is done it starts the stored level, hands the gameplay canvas to the UI manager and
 * switches the main cameras. The fixture's Build registers the controller scene for later and
 * loads the gameplay scene at once. Load length and stored level are set before Build, and frames
 * are run after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/ControllerLoader.h"
#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

using namespace _Vantle;

namespace {

// What each side of the level start brings; a test leaves parts out to show the set-up errors.
struct StartUpParts {
  // The level and instance managers are created with the gameplay scene, while the UI and camera
  // managers arrive with the controller scene. Until that load has finished, the latter two have
  // no instance to read.
  bool levelManager = true;
  bool instanceManager = true;
  bool uiManager = true;
  bool cameraManager = true;
};

// The pointers are null and levels is empty until Build has run. The objects belong to the scenes
// in world.
struct LevelStartUp : ::testing::Test {
  World world;
  ControllerLoader* loader = nullptr;
  GameObject* loadingPanel = nullptr;
  Slider* bar = nullptr;
  Text* label = nullptr;
  std::vector<Level*> levels;
  GameObject* gameplayCanvas = nullptr;

  // controllerScene changes only the name the loader asks for. The registered scene is still
  // "Controller", so another name makes the load fail.
  void Build(StartUpParts parts = {}, CameraMode mode = CameraMode::OutDoor,
             std::string controllerScene = "Controller") {
    // Captures parts by value because this callback runs during a later frame, after Build has
    // returned and its arguments are gone.
    world.RegisterScene("Controller", [parts] {
      auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
      gm->Player = GameObject::Create("Player")->AddComponent<Animator>();
      gm->Partner = GameObject::Create("Partner");
      if (parts.uiManager) {
        GameObject* hud = GameObject::Create("HUD");
        auto* ui = hud->AddComponent<UIManager>();
        ui->ControlsGroup =
            GameObject::Create("Controls", &hud->transform())->AddComponent<CanvasGroup>();
        ui->ActionButton = GameObject::Create("Action", &hud->transform())->AddComponent<Button>();
      }
      if (parts.cameraManager) {
        auto* cameras = GameObject::Create("Cameras")->AddComponent<CameraManager>();
        cameras->MainCameraIndoor = GameObject::Create("IndoorCamera");
        cameras->MainCameraOutdoor = GameObject::Create("OutdoorCamera");
      }
    });
    world.LoadSceneNow("Gameplay", [&] {
      if (parts.levelManager) {
        auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
        for (int i = 0; i < 2; ++i) {
          GameObject* go = GameObject::Create("Level " + std::to_string(i));
          levels.push_back(go->AddComponent<Level>());
          // The key equals the index in levels, so a stored "Level" of 1 selects levels[1].
          manager->Levels.push_back({i, levels.back()});
        }
      }
      if (parts.instanceManager) {
        auto* instances = GameObject::Create("Instances")->AddComponent<InstanceManager>();
        gameplayCanvas = GameObject::Create("GameplayCanvas");
        instances->GameplayCanvas = gameplayCanvas;
      }
      GameObject* ui = GameObject::Create("LoadingUI");
      loadingPanel = GameObject::Create("Loading", &ui->transform());
      // Starts hidden, so an active panel in a test shows that the loader turned it on.
      loadingPanel->SetActive(false);
      bar = GameObject::Create("Bar", &ui->transform())->AddComponent<Slider>();
      label = GameObject::Create("Label", &ui->transform())->AddComponent<Text>();
      loader = GameObject::Create("Loader")->AddComponent<ControllerLoader>();
      // The loader's fields are filled in within the scene build, before any frame can start the
      // load.
      loader->sceneName = controllerScene;
      loader->m_CameraMode = mode;
      loader->Loading = loadingPanel;
      loader->LoadingSlider = bar;
      loader->LoadingText = label;
    });
  }

  void Frame() { world.Tick(1 / 60.0); }
  bool ControllerLoaded() const { return SceneManager::GetSceneByName("Controller") != nullptr; }
  // Inactive objects are out of the name search, so the cameras are read from their manager.
  static bool IndoorOn() { return CameraManager::Instance()->MainCameraIndoor->activeSelf(); }
  static bool OutdoorOn() { return CameraManager::Instance()->MainCameraOutdoor->activeSelf(); }
};

TEST_F(LevelStartUp, TheBarAndLabelFollowTheLoadUntilItIsDone) {
  struct Step {
    float bar;
    const char* label;
  };
  // The engine reports 0.9 k / n at the k-th frame of an n-frame load: 0, 0.225, 0.45, 0.675, 0.9.
  const std::vector<Step> steps = {
      {0.f, "0%"}, {0.25f, "25%"}, {0.5f, "50%"}, {0.75f, "75%"}, {1.f, "100%"}};
  // Four load frames give five reports, k = 0 to 4, so the steps above cover five frames and
  // completion falls on the sixth.
  world.SetLoadFrames(4);
  Build();
  for (std::size_t frame = 0; frame < steps.size(); ++frame) {
    Frame();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_TRUE(loadingPanel->activeSelf());
    // The bar shows the report divided by 0.9, so 0.225 becomes 0.25 with the label "25%", and the
    // last report of 0.9 reads as full.
    EXPECT_NEAR(bar->value(), steps[frame].bar, 1e-6);
    EXPECT_EQ(label->text(), steps[frame].label);
    // Even at 100% the scene is not there yet; it appears one frame later, together with the
    // hiding of the panel.
    EXPECT_FALSE(ControllerLoaded());
  }
  Frame();
  EXPECT_TRUE(ControllerLoaded());
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_EQ(label->text(), "100%");
}

TEST_F(LevelStartUp, ALoadDoneAtTheFirstTestCompletesInTheSameFrameWithoutProgress) {
  world.SetLoadFrames(0);
  PlayerPrefs::SetInt("Level", 1);
  Build();
  // Marker values that no progress step would produce here. If they survive the frame, the loader
  // wrote neither bar nor label.
  bar->value(0.3f);
  label->text("idle");

  // A single frame has to cover both the load and the whole completion, including the stored level
  // and the canvas.
  Frame();

  EXPECT_TRUE(ControllerLoaded());
  EXPECT_FALSE(loadingPanel->activeSelf());
  EXPECT_FLOAT_EQ(bar->value(), 0.3f);
  EXPECT_EQ(label->text(), "idle");
  EXPECT_EQ(LevelManager::Instance()->currentLevel.get(), levels[1]);
  EXPECT_EQ(UIManager::Instance()->GameplayCanvas.get(), gameplayCanvas);
}

TEST_F(LevelStartUp, CompletionStartsTheStoredLevelAndHandsOverTheCanvas) {
  PlayerPrefs::SetInt("Level", 1);
  Build();
  Time::timeScale(0.f);  // a paused game before the level: the loader runs it again
  // Frames go on while game time stands still, so the load can finish and set the time scale back
  // to 1.
  world.RunFrames(4);

  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  // Starting a level switches the other one off as well, so both states are checked.
  EXPECT_FALSE(levels[0]->gameObject().activeSelf());
  EXPECT_TRUE(levels[1]->gameObject().activeSelf());
  EXPECT_EQ(LevelManager::Instance()->currentLevel.get(), levels[1]);
  EXPECT_EQ(UIManager::Instance()->GameplayCanvas.get(), gameplayCanvas);
}

// LevelStartUp is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct CameraModes : LevelStartUp, ::testing::WithParamInterface<CameraMode> {};

TEST_P(CameraModes, OnlyTheModesMainCameraIsOn) {
  Build({}, GetParam());
  world.RunFrames(4);
  // Comparing each camera with the mode checks that the chosen one is on and also that the other
  // is off.
  EXPECT_EQ(IndoorOn(), GetParam() == CameraMode::Indoor);
  EXPECT_EQ(OutdoorOn(), GetParam() == CameraMode::OutDoor);
}

INSTANTIATE_TEST_SUITE_P(LevelStartUp, CameraModes,
                         ::testing::Values(CameraMode::Indoor, CameraMode::OutDoor));

struct MissingPart {
  const char* name;
  StartUpParts parts;
  const char* log;
  // These three are the expected results of the separate steps. Each is compared only when the
  // manager that would hold the result is part of the case.
  bool levelStarts;
  bool canvasHanded;
  bool cameraChosen;
};

struct MissingParts : LevelStartUp, ::testing::WithParamInterface<MissingPart> {};

// Each hand-over of the completion stands alone: a missing collaborator is logged once and
// skips only its own step.
TEST_P(MissingParts, AreLoggedOnceAndSkipOnlyTheirStep) {
  const MissingPart& c = GetParam();
  // Opened before Build, so messages from the set-up count toward the single expected one too.
  LogCapture log;
  // Indoor is used because choosing it has a visible effect: it turns the outdoor camera off.
  Build(c.parts, CameraMode::Indoor);
  world.RunFrames(4);

  EXPECT_EQ(log.Count(c.log), 1u);
  EXPECT_FALSE(loadingPanel->activeSelf());
  if (c.parts.levelManager) {
    EXPECT_EQ(LevelManager::Instance()->currentLevel.get() != nullptr, c.levelStarts);
  }
  if (c.parts.uiManager) {
    GameObject* handed = UIManager::Instance()->GameplayCanvas.get();
    // Without an InstanceManager, gameplayCanvas is null as well. The null test keeps two equal
    // null pointers from passing as a hand-over.
    EXPECT_EQ(handed != nullptr && handed == gameplayCanvas, c.canvasHanded);
  }
  if (c.parts.cameraManager) {
    EXPECT_EQ(IndoorOn(), true);
    // Both cameras are created active, so the indoor one being on proves little; the outdoor one
    // going off shows that the choice was made.
    EXPECT_EQ(OutdoorOn(), !c.cameraChosen);
  }
}

// Each entry names the one part it leaves out, and the parts not named keep their default of true.
// The entry's name also becomes the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    LevelStartUp, MissingParts,
    ::testing::Values(
        MissingPart{
            "NoLevelManager", {.levelManager = false}, "no LevelManager", false, true, true},
        MissingPart{"NoInstanceManager",
                    {.instanceManager = false},
                    "no InstanceManager",
                    true,
                    false,
                    true},
        MissingPart{"NoUIManager", {.uiManager = false}, "no UIManager", true, false, true},
        MissingPart{
            "NoCameraManager", {.cameraManager = false}, "no CameraManager", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStartUp, AnUnknownSceneIsLoggedAndNothingCompletes) {
  LogCapture log;
  // No scene is registered as "Nowhere". The panel stays up and no level starts, since the
  // completion steps run only after a successful load.
  Build({}, CameraMode::OutDoor, "Nowhere");
  world.RunFrames(4);
  EXPECT_TRUE(log.Contains("ControllerLoader: loading 'Nowhere' failed"));
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_EQ(LevelManager::Instance()->currentLevel.get(), nullptr);
}

// The loader refers to "#panel", "#bar" and "#label" before those objects appear in the list, so
// references must be resolved after all objects exist. The panel is inactive and has to be found
// all the same.
const char* kLoaderScene = R"({"objects": [
  {"id": "loader", "name": "Loader", "components": [{"type": "ControllerLoader", "fields": {
    "sceneName": "Controller", "m_CameraMode": "Indoor", "Loading": "#panel",
    "LoadingSlider": "#bar", "LoadingText": "#label"}}]},
  {"id": "panel", "name": "Panel", "active": false},
  {"id": "bar", "name": "Bar", "components": [{"type": "Slider"}]},
  {"id": "label", "name": "Label", "components": [{"type": "Text"}]}
]})";

TEST(ControllerLoaderContent, ScenesSetTheCameraModeByName) {
  World world;
  LogCapture log;
  world.LoadSceneNow("Gameplay", [&] {
    // No controller scene is registered here and no frame is run; the test reads only what the
    // reader put into the fields.
    SceneReader(world, "scenes/Gameplay.json").Build(nlohmann::json::parse(kLoaderScene));
  });
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
  ControllerLoader* loader = ControllerLoader::Instance();
  // Stops the test here on a missing loader, because the checks below dereference it.
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->m_CameraMode, CameraMode::Indoor);
  EXPECT_EQ(loader->sceneName, "Controller");
  EXPECT_NE(loader->Loading.get(), nullptr);
  EXPECT_NE(loader->LoadingSlider.get(), nullptr);
  EXPECT_NE(loader->LoadingText.get(), nullptr);
}

}  // namespace
