/*
 * Finds the animator, then the bone, and only then changes the transform, so a failure at either
 * step leaves the object where it was.
 */
#include "framework/MakeBoneChild.h"

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

namespace _Vantle {

void MakeBoneChild::MakeChild() {
  // An animator that is already set wins over the game manager's player, and the one found here is
  // kept for later calls.
  if (IsPlayer && !m_Animator)
    if (GameManager* gm = GameManager::Instance()) m_Animator = gm->Player;
  if (!m_Animator || !PositionRef) {
    LogSetUpError("MakeBoneChild", "MakeChild", m_Animator ? "no PositionRef" : "no animator");
    return;
  }
  // The animator logs a missing bone itself.
  Transform* bone = m_Animator->GetBoneTransform(BoneToFollow);
  if (!bone) return;
  // Parenting comes first because the local position and rotation set next are relative to the new
  // parent.
  transform().SetParent(bone);
  transform().localPosition(PositionRef->position());
  transform().localRotation(PositionRef->rotation());
}

void MakeBoneChild::Describe(TypeInfo<MakeBoneChild>& t) {
  t.field("IsPlayer", &MakeBoneChild::IsPlayer)
      .field("m_Animator", &MakeBoneChild::m_Animator)
      .field("BoneToFollow", &MakeBoneChild::BoneToFollow)
      .field("PositionRef", &MakeBoneChild::PositionRef)
      .method<void()>("MakeChild", &MakeBoneChild::MakeChild);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::MakeBoneChild, MakeBoneChild);
