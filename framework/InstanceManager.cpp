/*
 * Passes scene events on to the gameplay managers and runs the player's death and respawn itself.
 * Targets are looked up anew on each call, through the managers' Instance functions, and a missing
 * one is logged as a set-up error and its step skipped. The zip line hand-over and the death are
 * coroutines started from Start and PlayerDie, so their effects come after those calls have
 * returned. Death ends by setting playerIsDead and failing the level; respawn moves the player,
 * clears the flag, resets the camera and closes the panels.
 */
#include "framework/InstanceManager.h"

#include <string_view>

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/feedback/feedback_player.h"
#include "platform/feedback/zip_line_action.h"
#include "platform/persistence/save_package.h"
#include "platform/tween/tween_control.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

namespace {
// Seconds counts game time, so a time scale of 0 holds up this delay and the next one.
constexpr double kZipLineHandOverDelay = 1.0;
constexpr double kDeathToFailure = 0.5;
constexpr float kTaskTypingTime = 1.f;
const char* const kSavePosKey = "savePos";

constexpr std::string_view kComponent = "InstanceManager";

// The OrLog helpers return null after logging, so callers only test the pointer and must not log
// again. The operation argument is the name the log entry carries.
GameManager* GameManagerOrLog(const char* operation) {
  GameManager* gm = GameManager::Instance();
  if (!gm) LogSetUpError(kComponent, operation, "no GameManager");
  return gm;
}

UIManager* UIOrLog(const char* operation) {
  UIManager* ui = UIManager::Instance();
  if (!ui) LogSetUpError(kComponent, operation, "no UIManager");
  return ui;
}

// The game manager holds the player as its Animator; callers get the object that animator sits on.
// A missing manager and an unset Player are logged as different errors.
GameObject* PlayerOrLog(const char* operation) {
  GameManager* gm = GameManagerOrLog(operation);
  if (!gm) return nullptr;
  Animator* player = gm->Player.get();
  if (!player) LogSetUpError(kComponent, operation, "Player is not set");
  return player ? &player->gameObject() : nullptr;
}

Level* CurrentLevelOrLog(const char* operation) {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    LogSetUpError(kComponent, operation, "no LevelManager");
    return nullptr;
  }
  Level* level = levels->currentLevel.get();
  if (!level) LogSetUpError(kComponent, operation, "no current level");
  return level;
}

void ResetCameraBehindPlayer(const char* operation) {
  if (CameraManager* camera = CameraManager::Instance())
    camera->CameraResetBack();
  else
    LogSetUpError(kComponent, operation, "no CameraManager");
}

// Logs under RespawnPlayer whatever the caller, so it fits that method only.
void HidePanel(const Ref<GameObject>& panel, const char* name) {
  if (GameObject* go = panel.get())
    go->SetActive(false);
  else
    LogSetUpError(kComponent, "RespawnPlayer", std::string("UIManager.") + name + " is not set");
}
}  // namespace

Ref<InstanceManager> InstanceManager::_Instance;

InstanceManager* InstanceManager::Instance() {
  return _Instance.get();
}

void InstanceManager::Awake() {
  ClaimInstance(_Instance, this);
}

void InstanceManager::Start() {
  StartCoroutine(HandOverZipLine());
}

Routine InstanceManager::HandOverZipLine() {
  // The player is looked up after the wait, so GameManager.Player may still be unset when Start
  // runs.
  co_await Seconds(kZipLineHandOverDelay);
  GameObject* player = PlayerOrLog("Start");
  if (!player) co_return;
  auto* zipLine = player->GetComponent<ZipLineAction>();
  if (!zipLine) {
    LogSetUpError(kComponent, "Start", "the player has no ZipLineAction");
    co_return;
  }
  zipLine->SetHandler(ZiplineHandler.get());
}

// The old text is emptied before the object is switched on, so it does not show again. The new
// text is then typed over one second while the tweens with the id "Task" start over.
void InstanceManager::ChangeTask(std::string str) {
  Text* task = TaskText.get();
  if (!task) {
    LogSetUpError(kComponent, "ChangeTask", "TaskText is not set");
    return;
  }
  task->text("");
  task->gameObject().SetActive(true);
  TweenControl::TypeText(*task, str, kTaskTypingTime);
  TweenControl::Restart(task->gameObject(), "Task");
}

void InstanceManager::ChangeHint(std::string str) {
  if (UIManager* ui = UIOrLog("ChangeHint")) ui->ChangeHint(std::move(str));
}

void InstanceManager::StartGame() {
  UIManager* ui = UIOrLog("StartGame");
  if (!ui) return;
  if (CanvasGroup* controls = ui->ControlsGroup.get())
    controls->gameObject().SetActive(true);
  else
    LogSetUpError(kComponent, "StartGame", "UIManager.ControlsGroup is not set");
}

void InstanceManager::LoadScene(std::string str) {
  // Started on the UI manager, so the routine belongs to that component and not to this one.
  if (UIManager* ui = UIOrLog("LoadScene")) ui->StartCoroutine(ui->LoadingScene(std::move(str)));
}

void InstanceManager::SwitchPlayer(bool State) {
  // The player comes from the game manager's reference and not from a scene search, so one that
  // was switched off can be switched on again.
  if (GameObject* player = PlayerOrLog("SwitchPlayer")) player->SetActive(State);
}

void InstanceManager::InputRigState(bool state) {
  if (UIManager* ui = UIOrLog("InputRigState")) ui->InputRigState(state);
}

void InstanceManager::SetPlayerPosition(Transform* t) {
  if (GameManager* gm = GameManagerOrLog("SetPlayerPosition")) gm->SetPlayerPosition(t);
}

void InstanceManager::ChangeCameraState(bool state) {
  CameraManager* camera = CameraManager::Instance();
  if (!camera) {
    LogSetUpError(kComponent, "ChangeCameraState", "no CameraManager");
    return;
  }
  // The leading :: picks the global type, because the camera manager's member has the same name.
  if (::CameraBrain* brain = camera->CameraBrain.get())
    brain->gameObject().SetActive(state);
  else
    LogSetUpError(kComponent, "ChangeCameraState", "CameraManager.CameraBrain is not set");
}

void InstanceManager::onFocusCamera(bool focus) {
  if (UIManager* ui = UIOrLog("onFocusCamera")) ui->onFocusCamera(focus);
}

void InstanceManager::ActionButtonState(bool state) {
  UIManager* ui = UIOrLog("ActionButtonState");
  if (!ui) return;
  if (Button* button = ui->ActionButton.get())
    button->gameObject().SetActive(state);
  else
    LogSetUpError(kComponent, "ActionButtonState", "UIManager.ActionButton is not set");
}

void InstanceManager::PlayerDie() {
  // Returns at once: the effect plays, but playerIsDead stays false and the level goes on until
  // kDeathToFailure has passed.
  StartCoroutine(die());
}

Routine InstanceManager::die() {
  // The death effect is decoration: without it the level still fails.
  if (GameObject* player = PlayerOrLog("PlayerDie")) {
    if (auto* feedback = player->GetComponent<FeedbackPlayer>())
      feedback->PlayFeedbacks();
    else
      LogSetUpError(kComponent, "PlayerDie", "the player has no FeedbackPlayer");
  }
  co_await Seconds(kDeathToFailure);
  // Set before LevelFailed, so whatever that call runs already sees the player as dead. It is set
  // even when there is no current level to fail.
  playerIsDead = true;
  if (Level* level = CurrentLevelOrLog("PlayerDie")) level->LevelFailed();
}

// Works with or without a checkpoint. When RespawnPose finds neither a saved pose nor a start
// pose, the player is not moved, but the flag, camera and panels are still reset.
void InstanceManager::RespawnPlayer() {
  bool saved = false;
  Transform* pose = RespawnPose(saved);
  if (pose) SetPlayerPosition(pose);
  if (saved) {
    ResetCameraBehindPlayer("RespawnPlayer");
    Debug::Log("Respawn Guaranted");
  } else {
    Debug::Log("Position Not Saved");
  }
  playerIsDead = false;
  ResetCameraBehindPlayer("RespawnPlayer");

  // The UI comes last, so a missing UIManager cannot stop the player from being moved and marked
  // alive.
  UIManager* ui = UIOrLog("RespawnPlayer");
  if (!ui) return;
  HidePanel(ui->LevelFailedPanel, "LevelFailedPanel");
  HidePanel(ui->PausePanel, "PausePanel");
  HidePanel(ui->LevelCompletePanel, "LevelCompletePanel");
  ui->Focus(false);
}

Transform* InstanceManager::RespawnPose(bool& saved) {
  saved = false;
  // Existence is tested first so that having no checkpoint yet passes without an error, while a
  // key that holds no readable pose is logged and falls through to the start pose with saved still
  // false.
  if (SavePackage::Exists(kSavePosKey)) {
    if (std::optional<Pose> pose = SavePackage::LoadPose(kSavePosKey)) {
      // SetPlayerPosition takes a Transform, so the loaded pose has to be put on a real one. It is
      // written through position and rotation, not the local versions, so this object's own
      // placement does not shift it.
      Transform& scratch = ScratchTransform();
      scratch.position(pose->position);
      scratch.rotation(pose->rotation);
      saved = true;
      return &scratch;
    }
    LogSetUpError(kComponent, "RespawnPlayer", "\"savePos\" holds no pose; using the start pose");
  }
  // A level without a start pose leaves the player where it is.
  Level* level = CurrentLevelOrLog("RespawnPlayer");
  return level ? level->PlayerInitPosition.get() : nullptr;
}

// Created on first use and then reused. RespawnPose overwrites it on each saved respawn, so a
// caller must use the pose at once and not keep the pointer.
Transform& InstanceManager::ScratchTransform() {
  if (!m_scratch) {
    // An inactive child, so no search or tag lookup ever finds it.
    GameObject* holder = GameObject::Create("RespawnPose", &transform());
    holder->SetActive(false);
    m_scratch = Ref<Transform>(&holder->transform());
  }
  return *m_scratch;
}

// Lists what is reachable by name. The coroutines and pose helpers are left out, so death is
// entered through PlayerDie and not through die.
void InstanceManager::Describe(TypeInfo<InstanceManager>& t) {
  t.field("GameplayCanvas", &InstanceManager::GameplayCanvas)
      .field("TaskText", &InstanceManager::TaskText)
      .field("Controls", &InstanceManager::Controls)
      .field("ZiplineHandler", &InstanceManager::ZiplineHandler)
      .field("playerIsDead", &InstanceManager::playerIsDead)
      .method<void(std::string)>("ChangeTask", &InstanceManager::ChangeTask)
      .method<void(std::string)>("ChangeHint", &InstanceManager::ChangeHint)
      .method<void()>("StartGame", &InstanceManager::StartGame)
      .method<void(std::string)>("LoadScene", &InstanceManager::LoadScene)
      .method<void(bool)>("SwitchPlayer", &InstanceManager::SwitchPlayer)
      .method<void(bool)>("InputRigState", &InstanceManager::InputRigState)
      .method<void(Transform*)>("SetPlayerPosition", &InstanceManager::SetPlayerPosition)
      .method<void(bool)>("ChangeCameraState", &InstanceManager::ChangeCameraState)
      .method<void(bool)>("onFocusCamera", &InstanceManager::onFocusCamera)
      .method<void(bool)>("ActionButtonState", &InstanceManager::ActionButtonState)
      .method<void()>("RespawnPlayer", &InstanceManager::RespawnPlayer)
      .method<void()>("PlayerDie", &InstanceManager::PlayerDie);
}

}  // namespace _Vantle

// Registered under the short name, without the namespace.
REGISTER_TYPE_NAMED(_Vantle::InstanceManager, InstanceManager);
