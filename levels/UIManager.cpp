/*
 * Runs the screens around a level: a HUD fade driven by one focus flag, the panels that end a
 * level, and the move to another scene. Focus sets isFocus, and TickUpdate then moves the group
 * alphas toward the matching target frame by frame. Moves between levels take a row number, look
 * up its scene name in DataHandler's table and hand that name to LoadingScene. Methods that need
 * several references test them together through Missing and log the gaps before they change
 * anything that depends on them.
 */
#include "levels/UIManager.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "framework/AlphaStep.h"
#include "framework/ButtonSound.h"
#include "framework/GameManager.h"
#include "framework/InstanceManager.h"
#include "framework/SceneLoadingOverlay.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "meta/SceneDataHandler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/input/touch_control_rig.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/persistence/preferences.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace _Vantle {

namespace {

constexpr std::string_view kComponent = "UIManager";

// The names of the references that are not set, for one log line.
std::string Missing(std::initializer_list<std::pair<const char*, bool>> refs) {
  // The bool says whether the reference is set: {a, false}, {b, true}, {c, false} gives "a, c". An
  // empty result means nothing is missing, which is what callers test.
  std::string names;
  for (const auto& [name, set] : refs) {
    if (set) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace

Ref<UIManager> UIManager::_Instance;

UIManager* UIManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void UIManager::Awake() {
  ClaimInstance(_Instance, this);
  JoinInitList(*this, "UIManager");
}

void UIManager::Start() {
  // With the flag set, Start leaves Init to be called from elsewhere.
  if (!InitFromGameManager) Init();
}

void UIManager::OnEnable() {
  // Tick membership follows the enabled state, so a disabled UI leaves the list and its fade
  // stands still.
  AddUpdate();
}

void UIManager::OnDisable() {
  RemoveUpdate();
}

void UIManager::Init() {
  gameManager = Ref<GameManager>(GameManager::Instance());
  DataHandler = Ref<SceneDataHandler>(SceneDataHandler::Instance());
  const std::string missing = Missing(
      {{"ControlsGroup", ControlsGroup != nullptr}, {"ActionButton", ActionButton != nullptr}});
  // Both managers are already looked up by now; a gap skips only the fade start and the hiding of
  // the action button.
  if (!missing.empty()) {
    LogSetUpError(kComponent, "Init", "not set: " + missing);
    return;
  }
  // The HUD fades in from nothing.
  ControlsGroup->alpha(0);
  ActionButton->gameObject().SetActive(false);
}

void UIManager::AddUpdate() {
  JoinTickList(*this);
}

void UIManager::RemoveUpdate() {
  LeaveTickList(*this);
}

void UIManager::TickUpdate() {
  // Focus hides the HUD, so the target is 0 while focused and 1 otherwise. The step is the frame's
  // length in seconds, which ties the fade to time and not to the frame count: at 50 frames a
  // second each step is 0.02.
  const float target = isFocus ? 0.f : 1.f;
  const float step = Time::deltaTime();
  if (ControlsGroup) StepAlphaToward(*ControlsGroup, target, step);
  if (HUDIndicatorGroup) StepAlphaToward(*HUDIndicatorGroup, target, step);
}

GameManager* UIManager::ResolveGameManager() {
  // A found manager is kept, while a failed search is not remembered, so the next call looks
  // again. This covers a manager that did not exist yet when Init ran.
  if (!gameManager) gameManager = Ref<GameManager>(GameManager::Instance());
  return gameManager.get();
}

SceneDataHandler* UIManager::ResolveDataHandler() {
  if (!DataHandler) DataHandler = Ref<SceneDataHandler>(SceneDataHandler::Instance());
  return DataHandler.get();
}

void UIManager::Focus(bool focus) {
  // Set before the check, so HUDIndicatorGroup still fades when ControlsGroup is missing.
  isFocus = focus;
  if (!ControlsGroup) {
    LogSetUpError(kComponent, "Focus", "ControlsGroup is not set");
    return;
  }
  // Input stops now; the fade follows over a second.
  ControlsGroup->interactable = !focus;
}

void UIManager::onFocusCamera(bool focus) {
  // The focus change comes first and stands even if the buttons cannot be moved below.
  Focus(focus);
  // All three are required together because MoveButtonsUnder uses them without checks of its own.
  const std::string buttons = Missing({{"PauseButton", PauseButton != nullptr},
                                       {"InfoButton", InfoButton != nullptr},
                                       {"SkipLevelBtn", SkipLevelBtn != nullptr}});
  if (!buttons.empty()) {
    LogSetUpError(kComponent, "onFocusCamera", "not set: " + buttons);
    return;
  }
  if (focus) {
    InstanceManager* instance = InstanceManager::Instance();
    if (!instance || !instance->Controls) {
      LogSetUpError(kComponent, "onFocusCamera",
                    instance ? "the InstanceManager has no Controls" : "no InstanceManager");
      return;
    }
    // Under ControlsGroup the buttons would fade and stop taking input with the rest of the
    // controls, so they move to another parent for as long as the focus lasts.
    MoveButtonsUnder(instance->Controls->transform());
  } else {
    if (!ControlsGroup) return;  // reported by Focus
    MoveButtonsUnder(ControlsGroup->transform());
  }
}

// Callers must have made sure that all three buttons are set.
void UIManager::MoveButtonsUnder(Transform& parent) {
  PauseButton->transform().SetParent(&parent, true);
  InfoButton->transform().SetParent(&parent, true);
  SkipLevelBtn->transform().SetParent(&parent, true);
}

// Common end of LevelComplete and LevelSkip; `operation` only names the caller in the log.
void UIManager::ShowCompletePanel(int Coins, bool rewarded, const char* operation) {
  LevelManager* levels = LevelManager::Instance();
  GameManager* gm = ResolveGameManager();
  const std::string missing = Missing({{"LevelCompletePanel", LevelCompletePanel != nullptr},
                                       {"LevelRewardText", LevelRewardText != nullptr},
                                       {"LevelManager", levels != nullptr},
                                       {"GameManager", gm != nullptr}});
  // Tested before the first change, so a missing reference leaves no half-filled panel, no
  // unlocked level and no ad request.
  if (!missing.empty()) {
    LogSetUpError(kComponent, operation, "missing " + missing);
    return;
  }
  LevelCompletePanel->SetActive(true);
  levels->UnlockNextLevel();
  // Coins is only put on display here, so 250 reads "$250"; nothing in this method adds it to a
  // balance.
  LevelRewardText->text("$" + std::to_string(Coins));
  Focus(true);
  if (rewarded)
    gm->RewardedAds();
  else
    gm->ShowAdds();
}

void UIManager::LevelComplete(int Coins) {
  ShowCompletePanel(Coins, false, "LevelComplete");
}

void UIManager::LevelSkip(int Coins) {
  ShowCompletePanel(Coins, true, "LevelSkip");
}

// Follows the same order as completion, but needs no LevelManager because a failed level unlocks
// nothing.
void UIManager::LevelFailed() {
  GameManager* gm = ResolveGameManager();
  const std::string missing =
      Missing({{"LevelFailedPanel", LevelFailedPanel != nullptr}, {"GameManager", gm != nullptr}});
  if (!missing.empty()) {
    LogSetUpError(kComponent, "LevelFailed", "missing " + missing);
    return;
  }
  LevelFailedPanel->SetActive(true);
  Focus(true);
  gm->ShowAdds();
}

// The result points into the handler's table, so it holds only while that table is unchanged.
// Callers copy the name before they run code that could touch it.
const std::string* UIManager::SceneNameAt(int levelIndex, const char* operation) {
  SceneDataHandler* handler = ResolveDataHandler();
  if (!handler) {
    LogSetUpError(kComponent, operation, "no SceneDataHandler");
    return nullptr;
  }
  const auto& rows = handler->scenesData;
  // With 5 rows, indices 0 to 4 pass, while -1 and 5 are logged and give null.
  if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= rows.size()) {
    LogSetUpError(kComponent, operation,
                  "the scene table has no entry for level " + std::to_string(levelIndex));
    return nullptr;
  }
  return &rows[static_cast<std::size_t>(levelIndex)].SceneName;
}

bool UIManager::LoadLevelScene(int levelIndex, const char* operation) {
  const std::string* scene = SceneNameAt(levelIndex, operation);
  if (!scene) return false;
  // LoadingScene takes the name by value, so no pointer into the table outlives this call.
  StartCoroutine(LoadingScene(*scene));
  return true;
}

void UIManager::Restart() {
  // The stored level is read and not changed, so the same row is loaded again.
  LoadLevelScene(PlayerPrefs::GetInt("Level"), "Restart");
}

void UIManager::Next() {
  const int level = PlayerPrefs::GetInt("Level");
  // Widened before the subtraction, so even the smallest int cannot overflow. With a total of 10,
  // levels 0 to 8 go on to the next row and level 9 goes to RandomLevel.
  const long long last = static_cast<long long>(PlayerPrefs::GetInt("TotalLevels")) - 1;
  if (level >= last) {
    RandomLevel();
    return;
  }
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    LogSetUpError(kComponent, "Next", "no LevelManager");
    return;
  }
  // The table is read before "Level" moves, so a missing row leaves the player where they are.
  const std::string* scene = SceneNameAt(level + 1, "Next");
  if (!scene) return;
  // Copied because the call to levels->Next() comes before the name is used.
  const std::string name = *scene;
  levels->Next();
  StartCoroutine(LoadingScene(name));
}

void UIManager::RandomLevel() {
  const int total = PlayerPrefs::GetInt("TotalLevels");
  // A total of zero or less falls back to row 0, so there is no draw from an empty range. Nothing
  // keeps the current level out of the draw.
  const int level = total > 0 ? Random::Range(0, total) : 0;
  const std::string* scene = SceneNameAt(level, "RandomLevel");
  if (!scene) return;
  const std::string name = *scene;
  // Written only after the row was found, so a failed lookup leaves the stored level as it was.
  PlayerPrefs::SetInt("Level", level);
  StartCoroutine(LoadingScene(name));
}

void UIManager::SkipLevel() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    LogSetUpError(kComponent, "SkipLevel", "no LevelManager");
    return;
  }
  Level* level = levels->currentLevel.get();
  if (!level) {
    LogSetUpError(kComponent, "SkipLevel", "no current level");
    return;
  }
  // Only passes the request on to the level; the panel is opened by LevelSkip, not here.
  level->LevelSkipped();
}

void UIManager::PlayerRespawn() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    LogSetUpError(kComponent, "PlayerRespawn", "no LevelManager");
    return;
  }
  levels->PlayerRespawn();
}

void UIManager::Resume() {
  InstanceManager* instance = InstanceManager::Instance();
  // A missing InstanceManager is passed over without a log line, whereas a manager without a
  // canvas is reported.
  if (!instance) return;
  if (!instance->GameplayCanvas) {
    LogSetUpError(kComponent, "Resume", "the InstanceManager has no GameplayCanvas");
    return;
  }
  // This canvas belongs to the InstanceManager; the member of the same name here is switched by
  // GameplayCanvasHandle.
  instance->GameplayCanvas->SetActive(true);
}

void UIManager::GameplayCanvasHandle(bool State) {
  if (GameplayCanvas) GameplayCanvas->SetActive(State);
}

// Takes a scene name directly, without the table and without changing the stored "Level".
void UIManager::LoadScene(std::string str) {
  StartCoroutine(LoadingScene(std::move(str)));
}

Routine UIManager::LoadingScene(std::string scene) {
  // With no co_await of its own this is a plain function: it builds the overlay's routine and
  // returns it for StartCoroutine to run.
  return loadingOverlay_.Load(std::move(scene), Loading, LoadingSlider, operation);
}

void UIManager::ChangeHint(std::string str) {
  const std::string missing = Missing({{"InfoButton", InfoButton != nullptr},
                                       {"HintText", HintText != nullptr},
                                       {"HintPanel", HintPanel != nullptr}});
  // Checked as a set, so the info button is not hidden when there is no text or panel to show the
  // hint with.
  if (!missing.empty()) {
    LogSetUpError(kComponent, "ChangeHint", "not set: " + missing);
    return;
  }
  InfoButton->gameObject().SetActive(false);
  HintText->text(std::move(str));
  HintPanel->RestartById("Open");
}

void UIManager::InputRigState(bool state) {
  if (!InputRig) {
    LogSetUpError(kComponent, "InputRigState", "InputRig is not set");
    return;
  }
  InputRig->enabled(state);
}

void UIManager::PressButton() {
  PlayButtonSound(*this, kComponent, ButtonSound.get());
}

float UIManager::BoolFloat(bool Value, float PositiveValue, float NegativeValue) {
  return Value ? PositiveValue : NegativeValue;
}

bool UIManager::FloatBool(float value, float PositiveValue, float) {
  // Only closeness to PositiveValue counts: with 1 as the positive value, both 0 and 0.5 give
  // false.
  return Mathf::Approximately(value, PositiveValue);
}

void UIManager::Describe(TypeInfo<UIManager>& t) {
  // Of the members marked as run-time state, only DoubleCoins is listed here.
  t.field("InitFromGameManager", &UIManager::InitFromGameManager)
      .field("ControlsGroup", &UIManager::ControlsGroup)
      .field("HUDIndicatorGroup", &UIManager::HUDIndicatorGroup)
      .field("GameplayCanvas", &UIManager::GameplayCanvas)
      .field("PlayerControls", &UIManager::PlayerControls)
      .field("CameraSenstivity", &UIManager::CameraSenstivity)
      .field("heightSlider", &UIManager::heightSlider)
      .field("InputRig", &UIManager::InputRig)
      .field("LevelRewardText", &UIManager::LevelRewardText)
      .field("HintText", &UIManager::HintText)
      .field("LevelCompletePanel", &UIManager::LevelCompletePanel)
      .field("LevelFailedPanel", &UIManager::LevelFailedPanel)
      .field("PausePanel", &UIManager::PausePanel)
      .field("FaderPanel", &UIManager::FaderPanel)
      .field("HintPanel", &UIManager::HintPanel)
      .field("ButtonSound", &UIManager::ButtonSound)
      .field("ActionButton", &UIManager::ActionButton)
      .field("SkipLevelBtn", &UIManager::SkipLevelBtn)
      .field("PauseButton", &UIManager::PauseButton)
      .field("InfoButton", &UIManager::InfoButton)
      .field("Loading", &UIManager::Loading)
      .field("LoadingSlider", &UIManager::LoadingSlider)
      .field("LoadingText", &UIManager::LoadingText)
      .field("DoubleCoins", &UIManager::DoubleCoins)
      .method<void()>("Init", &UIManager::Init)
      .method<void(bool)>("Focus", &UIManager::Focus)
      .method<void(bool)>("onFocusCamera", &UIManager::onFocusCamera)
      .method<void(int)>("LevelComplete", &UIManager::LevelComplete)
      .method<void(int)>("LevelSkip", &UIManager::LevelSkip)
      .method<void()>("LevelFailed", &UIManager::LevelFailed)
      .method<void()>("Restart", &UIManager::Restart)
      .method<void()>("Next", &UIManager::Next)
      .method<void()>("RandomLevel", &UIManager::RandomLevel)
      .method<void()>("SkipLevel", &UIManager::SkipLevel)
      .method<void()>("PlayerRespawn", &UIManager::PlayerRespawn)
      .method<void()>("Resume", &UIManager::Resume)
      .method<void(bool)>("GameplayCanvasHandle", &UIManager::GameplayCanvasHandle)
      .method<void(std::string)>("LoadScene", &UIManager::LoadScene)
      .method<void(std::string)>("ChangeHint", &UIManager::ChangeHint)
      .method<void(bool)>("InputRigState", &UIManager::InputRigState)
      .method<void()>("PressButton", &UIManager::PressButton);
}

}  // namespace _Vantle

// Registered under the plain name, without the namespace the class lives in.
REGISTER_TYPE_NAMED(_Vantle::UIManager, UIManager);
