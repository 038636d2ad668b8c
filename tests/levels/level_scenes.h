#pragma once
// The two scenes of a level, built in C++: the environment scene "Gameplay" (three levels, the
// level manager, the instance manager, the controller loader, the scene table) and the controller
// scene "Controller" (game manager, gameplay UI, cash, camera, player, companion).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "framework/ControllerLoader.h"
#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "meta/SaveManager.h"
#include "meta/SceneDataHandler.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/feedback/zip_line_action.h"
#include "platform/input/touch_control_rig.h"
#include "platform/persistence/preferences.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

namespace level_test {

// An ads manager that writes each request into a journal, runs an optional probe inside the
// request and may throw from it.
class JournalAds : public AdsManager {
 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(const char*)> probe;
  bool throws = false;

  void ShowAds() override { Request("interstitial"); }
  void ShowRewardedAds() override { Request("rewarded"); }

 private:
  void Request(const char* kind) {
    if (journal) journal->push_back(kind);
    if (probe) probe(kind);
    if (throws) throw std::runtime_error("ad network down");
  }
};

inline Vector3 StartOf(int level) {
  return Vector3(10.f * (level + 1), 0.f, 5.f);
}

inline void SetProgress(int level, int unlocked, int total, int cash) {
  PlayerPrefs::SetInt("Level", level);
  PlayerPrefs::SetInt("UnlockLevel", unlocked);
  PlayerPrefs::SetInt("TotalLevels", total);
  PlayerPrefs::SetInt("Cash", cash);
}

// What the tests listen to on the levels; rebuilt with each scene.
struct LevelJournal {
  std::vector<std::string> entries;
  void Note(const std::string& e) { entries.push_back(e); }
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : entries) n += x == e;
    return n;
  }
};

inline GameObject* Child(const std::string& name, GameObject* parent) {
  return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

// The level manager with three levels, each with its own start pose, under a new root.
inline _Vantle::LevelManager* BuildLevels(LevelJournal* journal) {
  GameObject* root = GameObject::Create("Environment");
  auto* manager = Child("LevelManager", root)->AddComponent<_Vantle::LevelManager>();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Level" + std::to_string(i);
    GameObject* go = Child(name, root);
    GameObject* start = Child(name + "Start", root);
    start->transform().position(StartOf(i));
    auto* level = go->AddComponent<_Vantle::Level>();
    level->PlayerInitPosition = &start->transform();
    if (journal) {
      level->OnInit.AddListener([journal, name] { journal->Note(name + ".OnInit"); });
      level->OnComplete.AddListener([journal, name] { journal->Note(name + ".OnComplete"); });
      level->OnFailed.AddListener([journal, name] { journal->Note(name + ".OnFailed"); });
    }
    manager->Levels.push_back({i, level});
  }
  return manager;
}

inline _Vantle::InstanceManager* BuildInstanceManager() {
  auto* instances = GameObject::Create("InstanceManager")->AddComponent<_Vantle::InstanceManager>();
  instances->GameplayCanvas = GameObject::Create("GameplayCanvas");
  instances->Controls = GameObject::Create("FocusControls");
  return instances;
}

inline SceneDataHandler* BuildSceneTable(const std::vector<std::string>& scenes) {
  auto* table = GameObject::Create("SceneData")->AddComponent<SceneDataHandler>();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    table->scenesData.push_back({static_cast<int>(i), scenes[i]});
  return table;
}

// The environment scene: levels, instance manager, controller loader and a scene table of
// three rows, all naming "Gameplay".
inline void BuildGameplay(LevelJournal* journal) {
  BuildLevels(journal);
  BuildInstanceManager();
  auto* loader = GameObject::Create("ControllerLoader")->AddComponent<_Vantle::ControllerLoader>();
  GameObject* loading = GameObject::Create("LoaderPanel");
  loader->Loading = loading;
  loader->LoadingSlider = Child("LoaderBar", loading)->AddComponent<Slider>();
  loader->LoadingText = Child("LoaderLabel", loading)->AddComponent<Text>();
  BuildSceneTable({"Gameplay", "Gameplay", "Gameplay"});
}

inline void Stretch(RectTransform& r) {
  r.anchorMin({0, 0});
  r.anchorMax({1, 1});
  r.sizeDelta({0, 0});
}

// The gameplay UI with every reference set, under `parent`.
inline _Vantle::UIManager* BuildUI(GameObject* parent) {
  GameObject* canvas = Child("GameplayUI", parent);
  canvas->AddComponent<Canvas>();
  auto* ui = canvas->AddComponent<_Vantle::UIManager>();
  canvas->AddComponent<AudioSource>();
  ui->ButtonSound = AudioClip::Create("Click", 0.2f);

  GameObject* controls = Child("ControlsGroup", canvas);
  ui->ControlsGroup = controls->AddComponent<CanvasGroup>();
  ui->HUDIndicatorGroup = Child("Indicators", canvas)->AddComponent<CanvasGroup>();
  ui->PauseButton = Child("PauseButton", controls)->AddComponent<Button>();
  ui->InfoButton = Child("InfoButton", controls)->AddComponent<Button>();
  ui->SkipLevelBtn = Child("SkipLevelBtn", controls)->AddComponent<Button>();
  ui->ActionButton = Child("ActionButton", controls)->AddComponent<Button>();
  ui->InputRig = Child("InputRig", controls)->AddComponent<TouchControlRig>();
  ui->CameraSenstivity = Child("SensitivitySlider", canvas)->AddComponent<Slider>();
  ui->heightSlider = Child("HeightSlider", canvas)->AddComponent<Slider>();

  auto panel = [&](const char* name) {
    GameObject* go = Child(name, canvas);
    Stretch(*go->AddComponent<RectTransform>());
    go->SetActive(false);
    return go;
  };
  ui->LevelCompletePanel = panel("LevelCompletePanel");
  ui->LevelRewardText = Child("RewardText", ui->LevelCompletePanel.get())->AddComponent<Text>();
  ui->LevelFailedPanel = panel("LevelFailedPanel");
  ui->PausePanel = panel("PausePanel");
  ui->FaderPanel = panel("FaderPanel");
  ui->Loading = panel("Loading");
  // The loading screen covers the screen and takes every click while it shows.
  ui->Loading->AddComponent<Image>();
  ui->LoadingSlider = Child("LoadingBar", ui->Loading.get())->AddComponent<Image>();
  ui->LoadingText = Child("LoadingText", ui->Loading.get())->AddComponent<Text>();

  // The complete panel's button that moves on, as designers wire it.
  GameObject* next = Child("NextButton", ui->LevelCompletePanel.get());
  next->AddComponent<Image>()->rectTransform().sizeDelta({200, 80});
  next->AddComponent<Button>()->onClick.AddListener([ui] { ui->Next(); });

  GameObject* hint = Child("HintPanel", canvas);
  ui->HintPanel = hint->AddComponent<Tween>();
  ui->HintPanel->id = "Open";
  ui->HintPanel->target = TweenTarget::Scale;
  ui->HintPanel->from = TweenValue(Vector3(0, 0, 0));
  ui->HintPanel->to = TweenValue(Vector3(1, 1, 1));
  ui->HintPanel->playOnEnable = false;
  ui->HintText = Child("HintText", hint)->AddComponent<Text>();
  // Texts are drawn over the panels but take no clicks.
  for (Text* text : {ui->LevelRewardText.get(), ui->HintText.get(), ui->LoadingText.get()})
    text->raycastTarget = false;
  return ui;
}

// The controller scene: game manager, camera, gameplay UI, cash display, player, companion.
inline void BuildController() {
  auto* gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
  GameObject* player = GameObject::Create("Player");
  gm->Player = player->AddComponent<Animator>();
  player->AddComponent<ZipLineAction>();
  gm->Partner = GameObject::Create("Partner");

  auto* cameras = GameObject::Create("CameraManager")->AddComponent<_Vantle::CameraManager>();
  cameras->FollowTarget = &Child("CameraPivot", player)->transform();
  cameras->MainCameraIndoor = GameObject::Create("IndoorCamera");
  cameras->MainCameraOutdoor = GameObject::Create("OutdoorCamera");

  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  BuildUI(nullptr);

  auto* cash = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  cash->CashText.push_back(GameObject::Create("CashText")->AddComponent<Text>());
}

}  // namespace level_test

namespace level_test {

// One scene with everything a level's roads reach: the controller parts, the levels, the
// instance manager, a scene table and an ads manager that journals its requests.
struct Stage : ::testing::Test {
  World world;
  LevelJournal journal;
  std::vector<std::string> ads;
  JournalAds* adsManager = nullptr;
  _Vantle::LevelManager* manager = nullptr;
  std::vector<std::string> tableScenes{"Scene0", "Scene1", "Scene2"};

  void SetUp() override {
    SetProgress(0, 0, 3, 0);
    world.LoadSceneNow("Stage", [&] {
      BuildController();
      manager = BuildLevels(&journal);
      BuildInstanceManager();
      BuildSceneTable(tableScenes);
      adsManager = GameObject::Create("Ads")->AddComponent<JournalAds>();
      adsManager->journal = &ads;
    });
    world.Tick(1 / 60.0);
  }

  _Vantle::UIManager& ui() { return *_Vantle::UIManager::Instance(); }
  _Vantle::Level& level(int i) { return *manager->Levels[static_cast<std::size_t>(i)].m_Level; }
  // Shows the stored level as the level start does.
  _Vantle::Level& Start() {
    manager->NextActivity();
    return *manager->currentLevel;
  }
};

}  // namespace level_test
