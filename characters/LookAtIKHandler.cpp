/*
 * Fades the character's head look by moving the solver's weight toward 1 or 0 on each tick. Start
 * caches the solver and the player's rigid body, OnEnable and OnDisable join and leave the tick
 * list, and TickUpdate picks the target weight from the camera's direction and the player's speed.
 */
#include "characters/LookAtIKHandler.h"

#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ik/look_at_ik.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"

namespace _Vantle {

namespace {
constexpr float kRunSpeed = 1.f;  // faster than this the head looks ahead
constexpr float kFadeRate = 2.f;  // weight per second
}  // namespace

void LookAtIKHandler::Start() {
  LIK = Ref<LookAtIK>(GetComponent<LookAtIK>());
  if (GameManager* gm = GameManager::Instance())
    if (Animator* player = gm->Player.get())
      m_RigidBody = Ref<Rigidbody>(player->GetComponent<Rigidbody>());
}

void LookAtIKHandler::OnEnable() {
  AddUpdate();
}

void LookAtIKHandler::OnDisable() {
  RemoveUpdate();
}

void LookAtIKHandler::AddUpdate() {
  // Without a GameManager the handler does not join the list, and nothing here tries again before
  // the next OnEnable.
  if (!GameManager::Instance()) {
    if (!m_LoggedNoGameManager) {
      m_LoggedNoGameManager = true;
      Log::Error("LookAtIKHandler on " + gameObject().name +
                 ": no GameManager to tick the head look");
    }
    return;
  }
  JoinTickList(*this);
}

void LookAtIKHandler::RemoveUpdate() {
  LeaveTickList(*this);
}

void LookAtIKHandler::TickUpdate() {
  LookAtIK* solver = LIK.get();
  Camera* cam = camera.get();
  Rigidbody* body = m_RigidBody.get();
  if (!solver || !cam || !body) {
    if (!m_LoggedSetUp) {
      m_LoggedSetUp = true;
      Log::Error(std::string("LookAtIKHandler on ") + gameObject().name + ": no " +
                 (!solver ? "LookAtIK"
                  : !cam  ? "camera"
                          : "player rigid body") +
                 "; the head look stays as it is");
    }
    return;
  }

  const Transform& self = transform();
  const Vector3 dir = (cam->transform().position() - self.position()).normalized();
  const float angle = Vector3::Angle(dir, self.forward());
  // The clamp keeps the half angle between 75 and 180 degrees. With viewAngle 150, a camera 80
  // degrees off the forward axis turns the look on and one at 60 degrees turns it off.
  look = angle >= Mathf::Clamp(viewAngle, 150.f, 360.f) / 2;
  float targetWeight = look ? 1.f : 0.f;
  // The whole velocity counts, vertical part included, so a fast fall also ends the look.
  if (body->velocity.magnitude() > kRunSpeed) {
    targetWeight = 0;
    look = false;
  }
  // At 2 per second a full fade takes half a second; a 0.02 s frame moves w by at most 0.04.
  w = Mathf::MoveTowards(w, targetWeight, kFadeRate * Time::deltaTime());
  solver->weight = w;
}

void LookAtIKHandler::Describe(TypeInfo<LookAtIKHandler>& t) {
  t.field("camera", &LookAtIKHandler::camera).field("viewAngle", &LookAtIKHandler::viewAngle);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::LookAtIKHandler, LookAtIKHandler);
