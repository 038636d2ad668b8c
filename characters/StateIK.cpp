/*
 * Switches a hand pose on or off by writing targets and weights into the body solver and the hand
 * posers. With Manual off, OnEnable and OnDisable call SetIk; otherwise the caller does. SetIk
 * gets the solver from RequireBody and passes each part to a helper that skips what is not
 * assigned. ResetPose also puts the transform back where Awake recorded it.
 */
#include "characters/StateIK.h"

#include "framework/GameManager.h"
#include "framework/TransformPositionLerp.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/ik/hand_poser.h"

namespace _Vantle {

namespace {

// A weight whose flag is off keeps its present value: with position on, rotation off and w 1,
// positionWeight becomes 1 and rotationWeight is not touched.
void SetHand(FullBodyBipedIK* body, FullBodyBipedEffector side, Transform* target, float w,
             bool position, bool rotation) {
  if (!target || !body) return;
  // Taken by reference, so the writes below reach the solver's own effector rather than a copy.
  IKEffector& effector = body->GetEffector(side);
  // The target stays assigned when switching off; only the weights drop.
  effector.target = Ref<Transform>(target);
  if (position) effector.positionWeight = w;
  if (rotation) effector.rotationWeight = w;
}

void SetPoser(HandPoser* poser, Transform* pose, bool status) {
  if (!poser) return;
  poser->poseRoot = Ref<Transform>(status ? pose : nullptr);
  poser->enabled(status);
}

// Unlike a hand target, the goal is also taken away when switching off, so the bend constraint
// keeps no reference to it.
void SetBendGoal(FullBodyBipedIK* body, FullBodyBipedChain arm, Transform* goal, bool status) {
  if (!goal || !body) return;
  IKBendConstraint& bend = body->GetBendConstraint(arm);
  bend.bendGoal = Ref<Transform>(status ? goal : nullptr);
  bend.weight = status ? 1.f : 0.f;
}

}  // namespace

// Awake runs before OnEnable, so the resting place is stored before an automatic SetIk can start
// the position lerp.
void StateIK::Awake() {
  DefaultPos = transform().position();
  DefaultRot = transform().rotation();
}

void StateIK::OnEnable() {
  if (!Manual) SetIk(true);
}

void StateIK::OnDisable() {
  if (!Manual) SetIk(false);
}

void StateIK::SetIk(bool status) {
  const float w = status ? 1.f : 0.f;
  // A flag marks the lookup as done, because a null m_lerp may simply mean that the object has
  // none. The search is therefore not repeated, and a lerp component added after the first call is
  // not picked up.
  if (!m_LerpLookedUp) {
    m_LerpLookedUp = true;
    m_lerp = Ref<TransformPositionLerp>(GetComponent<TransformPositionLerp>());
  }
  FullBodyBipedIK* body = RequireBody();
  // Started even when no solver was found, since the lerp does not depend on one.
  if (TransformPositionLerp* lerp = m_lerp.get()) lerp->StartLerp(status);

  SetHand(body, FullBodyBipedEffector::LeftHand, LeftHand.get(), w, EffectPostion, EffectRotation);
  SetHand(body, FullBodyBipedEffector::RightHand, RightHand.get(), w, EffectPostion,
          EffectRotation);
  SetPoser(RightHandPoser.get(), RightHandPoseTransfrom.get(), status);
  SetPoser(LeftHandPoser.get(), LeftHandPoseTransForm.get(), status);
  SetBendGoal(body, FullBodyBipedChain::RightArm, RightHandBendGoal.get(), status);
  SetBendGoal(body, FullBodyBipedChain::LeftArm, LeftHandBendGoal.get(), status);
}

void StateIK::ResetPose() {
  SetIk(false);
  transform().position(DefaultPos);
  transform().rotation(DefaultRot);
}

// Hands and bend goals need a solver; posers do not, so a missing one only skips the former.
FullBodyBipedIK* StateIK::RequireBody() {
  // Looked up again on each call while Body is empty, so a player that appears later is still
  // found. A Body that is already assigned takes precedence over the player's solver.
  if (IsPlayer && !Body)
    if (GameManager* gm = GameManager::Instance())
      if (Animator* player = gm->Player.get())
        Body = Ref<FullBodyBipedIK>(player->GetComponentInChildren<FullBodyBipedIK>());
  FullBodyBipedIK* body = Body.get();
  const bool needsBody = LeftHand || RightHand || LeftHandBendGoal || RightHandBendGoal;
  // A pose made only of posers passes without a message; the flag limits the error to one per
  // component.
  if (!body && needsBody && !m_LoggedNoBody) {
    m_LoggedNoBody = true;
    Log::Error("StateIK on " + gameObject().name + ": no FullBodyBipedIK for the hand pose");
  }
  return body;
}

void StateIK::Describe(TypeInfo<StateIK>& t) {
  t.field("Manual", &StateIK::Manual)
      .field("IsPlayer", &StateIK::IsPlayer)
      .field("Body", &StateIK::Body)
      .field("EffectPostion", &StateIK::EffectPostion)
      .field("EffectRotation", &StateIK::EffectRotation)
      .field("RightHand", &StateIK::RightHand)
      .field("LeftHand", &StateIK::LeftHand)
      .field("RightHandBendGoal", &StateIK::RightHandBendGoal)
      .field("LeftHandBendGoal", &StateIK::LeftHandBendGoal)
      .field("RightHandPoser", &StateIK::RightHandPoser)
      .field("LeftHandPoser", &StateIK::LeftHandPoser)
      .field("RightHandPoseTransfrom", &StateIK::RightHandPoseTransfrom)
      .field("LeftHandPoseTransForm", &StateIK::LeftHandPoseTransForm)
      .method<void(bool)>("SetIk", &StateIK::SetIk)
      .method<void()>("ResetPose", &StateIK::ResetPose);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::StateIK, StateIK);
