/*
 * Makes an object follow one bone of an animator. StartLerp finds the animator, changes the parent
 * if asked and restarts the ramp; Update then eases the position toward the bone and sets the
 * rotation from the animator. Update does nothing while LerpPosition is false or the animator or
 * bone is missing.
 */
#include "framework/TransformPositionLerp.h"

#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace _Vantle {

void TransformPositionLerp::StartLerp(bool value) {
  // An animator that is already assigned wins; the manager's player is only the fallback.
  if (IsPlayer && !m_Animator)
    if (GameManager* gm = GameManager::Instance()) m_Animator = gm->Player;
  if (!m_Animator && !m_LoggedNoAnimator) {
    m_LoggedNoAnimator = true;
    Log::Error("TransformPositionLerp on " + gameObject().name + ": no animator to follow");
  }

  LerpPosition = value;
  if (MakeChild) {
    if (value) {
      // The current parent must be read before SetParent replaces it, because a later stop puts
      // the object back under it.
      currentParent = Ref<Transform>(transform().parent());
      if (Animator* animator = m_Animator.get()) transform().SetParent(&animator->transform());
    } else if (Transform* parent = currentParent.get()) {
      transform().SetParent(parent);
    }
  }
  // Comes after the MakeChild step, so with both flags set the bone has the last word on the
  // parent.
  if (MakeChildOfBone)
    if (Transform* bone = Bone()) transform().SetParent(bone);
  speed = 0;
  PositionLerpTimer = 0;
}

void TransformPositionLerp::Update() {
  Animator* animator = m_Animator.get();
  if (!animator || !LerpPosition) return;
  const float dt = Time::deltaTime();
  PositionLerpTimer += dt;
  // The rate climbs to 1000 over the first second. At 0.02 s per frame the first step has speed 20
  // and covers 0.4 of the gap, the second has 40 and covers 0.8, and from the third on the clamp
  // makes it the whole gap.
  if (PositionLerpTimer < 100) speed = 1000.f * Mathf::Clamp01(PositionLerpTimer);

  Transform* bone = Bone();
  if (!bone) return;
  Transform& self = transform();
  // The offset is turned by the rotation the object has before this call sets a new one below.
  const Vector3 target = bone->position() + self.rotation() * PositionOffset;
  const Vector3 position = self.position();
  self.position(position + (target - position) * Mathf::Clamp01(dt * speed));
  self.rotation(animator->transform().rotation() * Quaternion::Euler(RotationOffset));
}

// The animator logs a missing bone once itself.
Transform* TransformPositionLerp::Bone() {
  Animator* animator = m_Animator.get();
  return animator ? animator->GetBoneTransform(BoneToFollow) : nullptr;
}

void TransformPositionLerp::Describe(TypeInfo<TransformPositionLerp>& t) {
  t.field("IsPlayer", &TransformPositionLerp::IsPlayer)
      .field("MakeChild", &TransformPositionLerp::MakeChild)
      .field("MakeChildOfBone", &TransformPositionLerp::MakeChildOfBone)
      .field("m_Animator", &TransformPositionLerp::m_Animator)
      .field("BoneToFollow", &TransformPositionLerp::BoneToFollow)
      .field("PositionOffset", &TransformPositionLerp::PositionOffset)
      .field("RotationOffset", &TransformPositionLerp::RotationOffset)
      .method<void(bool)>("StartLerp", &TransformPositionLerp::StartLerp);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TransformPositionLerp, TransformPositionLerp);
