/*
 * Plays a timed camera shot. Focus starts a routine that switches the shot camera on, raises the
 * start event, waits out FocusTimer and switches the camera off again. With EndManually that
 * routine stops before the switch-off, and FocusEnd has to close the shot. Without a shot camera
 * nothing is played, while a missing camera brain, UI manager or player is logged and only that
 * step is skipped.
 */
#include "presentation/CameraFocus.h"

#include <string_view>

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

namespace {

constexpr std::string_view kComponent = "CameraFocus";
// The pause between setting the way-back blend and switching the shot off.
constexpr double kEndBlendLead = 0.1;

}  // namespace

// The shot camera starts switched off, so it cannot take the view before Focus is called.
void CameraFocus::Start() {
  if (VirtualCamera* camera = ShotCamera("Start")) camera->gameObject().SetActive(false);
}

void CameraFocus::Focus() {
  StartCoroutine(FocusNumerator());
}

void CameraFocus::FocusEnd() {
  StartCoroutine(EndManulayNumerator());
}

Routine CameraFocus::FocusNumerator() {
  co_await Seconds(StartDelay);
  VirtualCamera* camera = ShotCamera("Focus");
  if (!camera) co_return;
  // Set before the camera is switched on, so that the change of camera uses this blend and not the
  // brain's earlier one.
  SetBrainBlend(BlendModeStart, "Focus");
  camera->gameObject().SetActive(true);
  camera->priority = Priority;
  AimAtPlayer(*camera);
  SetUIFocus(OffControls, "Focus");

  co_await Seconds(StartEventDelay);
  On_VirtualCameraFocus_Start.Invoke();

  // Counts from the start event. With StartEventDelay 1 and FocusTimer 3, the camera is on for
  // about 4.1 seconds, the last 0.1 being kEndBlendLead.
  co_await Seconds(FocusTimer);
  SetBrainBlend(BlendModeEnd, "Focus");

  co_await Seconds(kEndBlendLead);
  // BlendModeEnd is already on the brain at this point, which the manual ending relies on; a
  // FocusEnd called before FocusTimer runs out still finds BlendModeStart there.
  if (EndManually) co_return;  // FocusEnd closes the shot
  // Looked up again because the camera may have been destroyed or unset during the waits.
  camera = ShotCamera("Focus");
  if (!camera) co_return;
  SwitchOff(*camera);

  co_await Seconds(EndEventDelay);
  On_VirtualCameraFocus_End.Invoke();
  // The flag is turned round: OnControls true passes false, which undoes the focus that
  // OffControls true asked for at the start.
  SetUIFocus(!OnControls, "Focus");
}

Routine CameraFocus::EndManulayNumerator() {
  // No blend here: the timed routine has already set the one for the way back.
  VirtualCamera* camera = ShotCamera("FocusEnd");
  if (!camera) co_return;
  // The camera goes off at once; EndEventDelay holds back only the end event and the UI.
  SwitchOff(*camera);

  co_await Seconds(EndEventDelay);
  On_VirtualCameraFocus_End.Invoke();
  SetUIFocus(!OnControls, "FocusEnd");
  // Switching off also stops a timed routine of this shot that is still running.
  gameObject().SetActive(!DisableAtEnd);
}

VirtualCamera* CameraFocus::ShotCamera(const char* operation) {
  VirtualCamera* camera = VirtualCameraFocus.get();
  // Reported once for each component; later calls still return null, and their callers stop
  // quietly.
  if (!camera && !m_reportedNoCamera) {
    m_reportedNoCamera = true;
    LogSetUpError(kComponent, operation,
                  "VirtualCameraFocus is not set on " + gameObject().name + "; no shot is played");
  }
  return camera;
}

void CameraFocus::SetBrainBlend(const CameraBlendDefinition& blend, const char* operation) {
  CameraManager* cameras = CameraManager::Instance();
  ::CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr;
  if (!brain) {
    LogSetUpError(kComponent, operation,
                  cameras ? "the CameraManager has no CameraBrain" : "no CameraManager");
    return;
  }
  // The brain keeps this blend for later camera changes too, until it is set again.
  brain->defaultBlend = blend;
}

void CameraFocus::SetUIFocus(bool focus, const char* operation) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    LogSetUpError(kComponent, operation, "no UIManager");
    return;
  }
  ui->Focus(focus);
}

void CameraFocus::AimAtPlayer(VirtualCamera& camera) {
  // Leaves before the lookup, so a missing player is reported only when the shot needs one.
  if (!FollowPlayer && !LookAtPlayer) return;
  GameManager* gm = GameManager::Instance();
  Animator* player = gm ? gm->Player.get() : nullptr;
  if (!player) {
    LogSetUpError(kComponent, "Focus",
                  gm ? "the GameManager's Player is not set" : "no GameManager");
    return;
  }
  // Each target is replaced only when its flag is set; otherwise the camera keeps the one it had.
  if (FollowPlayer) camera.follow = Ref<Transform>(&player->transform());
  if (LookAtPlayer) camera.lookAt = Ref<Transform>(&player->transform());
}

void CameraFocus::SwitchOff(VirtualCamera& camera) {
  camera.gameObject().SetActive(false);
  // Focus sets Priority again each time it switches the camera on, so the reset does not affect
  // the next shot.
  camera.priority = 0;
}

void CameraFocus::Describe(TypeInfo<CameraFocus>& t) {
  t.field("FocusTimer", &CameraFocus::FocusTimer)
      .field("Priority", &CameraFocus::Priority)
      .field("BlendModeStart", &CameraFocus::BlendModeStart)
      .field("BlendModeEnd", &CameraFocus::BlendModeEnd)
      .field("OffControls", &CameraFocus::OffControls)
      .field("OnControls", &CameraFocus::OnControls)
      .field("StartDelay", &CameraFocus::StartDelay)
      .field("StartEventDelay", &CameraFocus::StartEventDelay)
      .field("EndEventDelay", &CameraFocus::EndEventDelay)
      .field("EndManually", &CameraFocus::EndManually)
      .field("VirtualCameraFocus", &CameraFocus::VirtualCameraFocus)
      .field("FollowPlayer", &CameraFocus::FollowPlayer)
      .field("LookAtPlayer", &CameraFocus::LookAtPlayer)
      .field("DisableAtEnd", &CameraFocus::DisableAtEnd)
      .event("On_VirtualCameraFocus_Start", &CameraFocus::On_VirtualCameraFocus_Start)
      .event("On_VirtualCameraFocus_End", &CameraFocus::On_VirtualCameraFocus_End)
      .method<void()>("Focus", &CameraFocus::Focus)
      .method<void()>("FocusEnd", &CameraFocus::FocusEnd);
}

}  // namespace _Vantle

// Registered under the name CameraFocus, without the namespace.
REGISTER_TYPE_NAMED(_Vantle::CameraFocus, CameraFocus);
