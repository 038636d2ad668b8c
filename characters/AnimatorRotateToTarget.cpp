/*
 * Turns the guard during an animator state: entering the state finds the controller, and each move
 * callback then turns its transform part of the way to the player.
 */
#include "characters/AnimatorRotateToTarget.h"

#include "characters/AIController.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

void AnimatorRotateToTarget::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  // The controller must sit on the animator's own object; if it does not, OnStateMove does
  // nothing.
  controller = animator.GetComponent<_Vantle::AIController>();
}

void AnimatorRotateToTarget::OnStateMove(Animator&, const AnimatorStateInfo& stateInfo, int) {
  if (!controller || !controller->Player()) return;
  Transform& guard = controller->transform();
  Quaternion look = Quaternion::LookRotation(controller->Player()->position() - guard.position());
  look = look.normalized();
  // Only the turn about the up axis: the guard never tilts toward a player above or below it.
  look.x = 0.f;
  look.z = 0.f;
  // At 0.02 seconds, speed 5 and a curve value of 1, this is 0.1 of the remaining turn.
  const float t = Time::deltaTime() * RotationSpeed * Curve.Evaluate(stateInfo.normalizedTime);
  guard.rotation(Quaternion::Slerp(guard.rotation(), look, t));
}

void AnimatorRotateToTarget::Describe(TypeInfo<AnimatorRotateToTarget>& t) {
  t.field("RotationSpeed", &AnimatorRotateToTarget::RotationSpeed)
      .field("Curve", &AnimatorRotateToTarget::Curve);
}
REGISTER_TYPE(AnimatorRotateToTarget);
