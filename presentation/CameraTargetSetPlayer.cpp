/*
 * Waits in a coroutine, started on enable, until a GameManager exists, then hands the player's
 * model transform to the VirtualCamera on the same object. The model is reached from the manager's
 * Player through its CharacterController to m_Character; a gap in that chain is logged and leaves
 * the camera as it was.
 */
#include "presentation/CameraTargetSetPlayer.h"

#include <string_view>

#include "characters/CharacterController.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"

namespace {

constexpr std::string_view kComponent = "CameraTargetSetPlayer";

// The player's visible model: the mover's model animator on the game manager's player.
Transform* PlayerModel(_Vantle::GameManager& gm) {
  Animator* player = gm.Player.get();
  if (!player) {
    _Vantle::LogSetUpError(kComponent, "", "the GameManager's Player is not set");
    return nullptr;
  }
  auto* mover = player->GetComponent<_Vantle::CharacterController>();
  if (!mover) {
    _Vantle::LogSetUpError(kComponent, "", "the player has no CharacterController");
    return nullptr;
  }
  // The model's own transform is used, not that of the player object carrying the mover.
  Animator* model = mover->m_Character.get();
  if (!model) {
    _Vantle::LogSetUpError(kComponent, "", "the player's CharacterController has no m_Character");
    return nullptr;
  }
  return &model->transform();
}

}  // namespace

void CameraTargetSetPlayer::OnEnable() {
  StartCoroutine(OnEnableRoutine());
}

Routine CameraTargetSetPlayer::OnEnableRoutine() {
  // The controller scene may still be on its way in.
  while (!_Vantle::GameManager::Instance()) co_await NextFrame();
  auto* vcam = GetComponent<VirtualCamera>();
  if (!vcam) {
    _Vantle::LogSetUpError(kComponent, "", "no VirtualCamera on this object");
    co_return;
  }
  // Nothing suspends between the loop's check and this call, so the instance can be dereferenced.
  Transform* model = PlayerModel(*_Vantle::GameManager::Instance());
  if (!model) co_return;
  // A flag that is off leaves the camera's authored target in place.
  if (SetFollow) vcam->follow = Ref<Transform>(model);
  if (SetLookAt) vcam->lookAt = Ref<Transform>(model);
}

void CameraTargetSetPlayer::Describe(TypeInfo<CameraTargetSetPlayer>& t) {
  t.field("SetFollow", &CameraTargetSetPlayer::SetFollow)
      .field("SetLookAt", &CameraTargetSetPlayer::SetLookAt);
}

REGISTER_TYPE(CameraTargetSetPlayer);
