/*
 * Reads the touch axes and buttons on each tick and hands the mover a world-space direction and a
 * jump request. Ticks come from the game manager's list, joined on enable and left on disable,
 * while Start looks up the camera transform and the mover that TickUpdate uses. Without a camera
 * the world axes steer; without a mover nothing is moved.
 */
#include "characters/ControllerInputManager.h"

#include "characters/CharacterController.h"
#include "framework/GameManager.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

void ControllerInputManager::OnEnable() {
  AddUpdate();
}

void ControllerInputManager::OnDisable() {
  RemoveUpdate();
}

void ControllerInputManager::AddUpdate() {
  if (!GameManager::Instance()) {
    if (!m_LoggedNoGameManager) {
      m_LoggedNoGameManager = true;
      Log::Error("ControllerInputManager: no GameManager to tick the player input");
    }
    return;
  }
  JoinTickList(*this);
}

// Safe in any teardown order: without a game manager there is nothing to leave.
void ControllerInputManager::RemoveUpdate() {
  LeaveTickList(*this);
}

void ControllerInputManager::Start() {
  CameraManager* cameras = CameraManager::Instance();
  ::CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr;
  if (brain)
    m_Cam = Ref<Transform>(&brain->transform());
  else
    Log::Error("ControllerInputManager: no camera brain; the input stays world-relative");

  m_Character = Ref<CharacterController>(GetComponent<CharacterController>());
  if (!m_Character)
    Log::Error("ControllerInputManager: no CharacterController on " + gameObject().name);
}

void ControllerInputManager::TickUpdate() {
  CharacterController* mover = m_Character.get();
  if (!CanControl) {
    // A zero move goes out on each tick, so the mover is told to stop rather than left with its
    // last input.
    if (mover) mover->Move(Vector3::zero(), false);
    return;
  }

  const float h = TouchInput::GetAxisRaw("Horizontal");
  const float v = TouchInput::GetAxisRaw("Vertical");
  m_Jump = TouchInput::GetButtonDown("Jump");

  if (const Transform* cam = m_Cam.get()) {
    const Vector3 forward = cam->forward();
    // Flattened and normalized again so that camera pitch does not weaken the push: pitched down
    // 60 degrees, the horizontal part is only 0.5 long beforehand.
    m_CamForward = Vector3(forward.x, 0.f, forward.z).normalized();
    m_Move = v * m_CamForward + h * cam->right();
  } else {
    // The camera is gone: steer by the world axes.
    m_Move = v * Vector3::forward() + h * Vector3::right();
  }

  // One press switches running on and the next switches it off. The choice survives a freeze,
  // because the early return above skips this line.
  if (TouchInput::GetButtonDown("Run")) m_Run = !m_Run;
  // A full forward push of 1 becomes 0.5 when not running.
  if (!m_Run) m_Move *= 0.5f;

  if (mover) mover->Move(m_Move, m_Jump);
  m_Jump = false;
}

void ControllerInputManager::Describe(TypeInfo<ControllerInputManager>& t) {
  // CanControl is registered both as a field and as a property with a setter but no getter.
  t.field("CanControl", &ControllerInputManager::CanControl)
      .property("CanControl", nullptr, &ControllerInputManager::SetCanControl)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ControllerInputManager, ControllerInputManager);
