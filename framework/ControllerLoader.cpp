/*
 * Loads a scene on top of the current one, shows the progress, then connects the managers. Start
 * and LoadScene both run the LoadingScene coroutine, which refreshes the display once a frame
 * until the load is done. A load without an error goes on to CompleteLoad, which hides the panel,
 * advances the LevelManager, gives the UIManager its canvas and sets the cameras. The managers are
 * looked up only at that point, because the loaded scene may be what brings them in.
 */
#include "framework/ControllerLoader.h"

#include <algorithm>

#include "framework/InstanceManager.h"
#include "framework/SingletonAccess.h"
#include "levels/Level.h"  // LevelManager.h needs the complete Level
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/format.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

namespace {
// The engine's load reports up to 0.9 while loading; the bar shows that as full.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

Ref<ControllerLoader> ControllerLoader::_Instance;

ControllerLoader* ControllerLoader::Instance() {
  return InstanceWithSearch(_Instance);
}

void ControllerLoader::Awake() {
  ClaimInstance(_Instance, this);
}

void ControllerLoader::Start() {
  StartCoroutine(LoadingScene(sceneName));
}

void ControllerLoader::LoadScene(std::string str) {
  StartCoroutine(LoadingScene(std::move(str)));
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine ControllerLoader::LoadingScene(std::string scene) {
  // Game time may have been slowed or stopped when the load was requested, so it is put back to
  // normal speed first.
  Time::timeScale(1.f);
  if (Loading)
    Loading->SetActive(true);
  else
    Log::Error("ControllerLoader: Loading is not set; the load runs without its panel");
  if (!LoadingSlider || !LoadingText)
    Log::Error("ControllerLoader: LoadingSlider or LoadingText is not set; progress is not shown");

  // Additive loading keeps the present scene, and with it this component and its running
  // coroutine.
  operation = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
  // Keep our own hold on the load: a second LoadScene replaces the field.
  std::shared_ptr<AsyncOperation> load = operation;
  while (!load->isDone()) {
    ShowProgress(load->progress());
    co_await NextFrame();
  }
  // A load can be done and still have failed, so the error is checked before CompleteLoad; on
  // failure none of the hand-overs run.
  if (!load->error().empty()) {
    Log::Error("ControllerLoader: loading '" + scene + "' failed: " + load->error());
    co_return;
  }
  CompleteLoad();
}

void ControllerLoader::ShowProgress(float progress) {
  // A report of 0.45 becomes 0.45 / 0.9 = 0.5 and shows as 50%; anything above 0.9 is clamped, so
  // the label stops at 100%.
  float p = std::clamp(progress / kLoadedProgress, 0.f, 1.f);
  // Slider and label are tested separately, so either one can show progress without the other.
  if (Slider* slider = LoadingSlider.get()) slider->value(p);
  if (Text* label = LoadingText.get()) label->text(FormatNumber(p * 100.f, "f0") + "%");
}

// Each hand-over stands on its own: a missing collaborator skips only its own step.
void ControllerLoader::CompleteLoad() {
  if (GameObject* panel = Loading.get()) panel->SetActive(false);
  InitLevelManager();

  UIManager* ui = UIManager::Instance();
  InstanceManager* instances = InstanceManager::Instance();
  if (!ui)
    Log::Error("ControllerLoader: no UIManager to hand the gameplay canvas to");
  else if (!instances)
    Log::Error("ControllerLoader: no InstanceManager with a gameplay canvas");
  else
    ui->GameplayCanvas = instances->GameplayCanvas;

  ApplyCameraMode();
}

void ControllerLoader::InitLevelManager() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    Log::Error("ControllerLoader: no LevelManager to start the level");
    return;
  }
  levels->NextActivity();
}

void ControllerLoader::ApplyCameraMode() {
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras) {
    Log::Error("ControllerLoader: no CameraManager to pick the main camera");
    return;
  }
  // One flag drives both cameras in opposite directions, so when both are set exactly one of them
  // is switched on.
  bool indoor = m_CameraMode == CameraMode::Indoor;
  GameObject* indoorCamera = cameras->MainCameraIndoor.get();
  GameObject* outdoorCamera = cameras->MainCameraOutdoor.get();
  if (!indoorCamera || !outdoorCamera)
    Log::Error("ControllerLoader: MainCameraIndoor or MainCameraOutdoor is not set");
  if (indoorCamera) indoorCamera->SetActive(indoor);
  if (outdoorCamera) outdoorCamera->SetActive(!indoor);
}

void ControllerLoader::Describe(TypeInfo<ControllerLoader>& t) {
  t.field("sceneName", &ControllerLoader::sceneName)
      .field("m_CameraMode", &ControllerLoader::m_CameraMode)
      .field("Loading", &ControllerLoader::Loading)
      .field("LoadingSlider", &ControllerLoader::LoadingSlider)
      .field("LoadingText", &ControllerLoader::LoadingText)
      .method<void(std::string)>("LoadScene", &ControllerLoader::LoadScene);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ControllerLoader, ControllerLoader);
