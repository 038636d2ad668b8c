/*
 * Fades a character's head look at the player in and out through the solver's weight. Start caches
 * the solver and schedules Init, which stores the player's transform and hands the solver the
 * chosen bone. Until that has succeeded, Update returns at once and leaves the weight alone.
 */
#include "characters/NPC_LookAtHandler.h"

#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ik/look_at_ik.h"
#include "platform/math/mathf.h"

namespace {
constexpr float kInitDelay = 3.f;  // game seconds
constexpr float kFadeRate = 2.f;   // weight per second
}  // namespace

void NPC_LookAtHandler::Start() {
  LIK = Ref<LookAtIK>(GetComponent<LookAtIK>());
  // Init is named by a string, so renaming the method means changing this call too.
  Invoke("Init", kInitDelay);
}

void NPC_LookAtHandler::Init() {
  _Vantle::GameManager* gm = _Vantle::GameManager::Instance();
  Animator* playerAnimator = gm ? gm->Player.get() : nullptr;
  if (!playerAnimator) {
    Log::Error("NPC_LookAtHandler on " + gameObject().name + ": no player to look at");
    return;
  }
  player = Ref<Transform>(&playerAnimator->transform());
  if (LookAtIK* solver = LIK.get())
    solver->SetTarget(playerAnimator->GetBoneTransform(playerLookAtTarget));
}

void NPC_LookAtHandler::Update() {
  Transform* target = player.get();
  if (!target) return;
  LookAtIK* solver = LIK.get();
  if (!solver) {
    if (!m_LoggedNoSolver) {
      m_LoggedNoSolver = true;
      Log::Error("NPC_LookAtHandler on " + gameObject().name + ": no LookAtIK to turn the head");
    }
    return;
  }

  const Transform& self = transform();
  const Vector3 toPlayer = target->position() - self.position();
  const float angle = Vector3::Angle(toPlayer.normalized(), self.forward());
  // The distance limit is inclusive and the angle limit is not. With viewRadius 3 and viewAngle
  // 90, a player 2 away and 30 degrees off the forward axis is looked at, while one 50 degrees off
  // is not.
  look = toPlayer.magnitude() <= viewRadius && angle < Mathf::Clamp(viewAngle, 90.f, 360.f) / 2;
  // Moving from the current w lets a look that is broken off halfway fade back without a jump.
  w = Mathf::MoveTowards(w, look ? 1.f : 0.f, kFadeRate * Time::deltaTime());
  solver->weight = w;
}

void NPC_LookAtHandler::Describe(TypeInfo<NPC_LookAtHandler>& t) {
  t.field("playerLookAtTarget", &NPC_LookAtHandler::playerLookAtTarget)
      .field("viewAngle", &NPC_LookAtHandler::viewAngle)
      .field("viewRadius", &NPC_LookAtHandler::viewRadius)
      .method<void()>("Init", &NPC_LookAtHandler::Init);
}

REGISTER_TYPE(NPC_LookAtHandler);
