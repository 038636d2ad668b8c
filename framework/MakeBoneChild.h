#pragma once
// Parents its object to a character's bone with a fixed local offset, on a scene event.
#include "platform/animation/animator_types.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;
class Transform;

namespace _Vantle {

class MakeBoneChild : public Behaviour {
 public:
  bool IsPlayer = false;
  Ref<Animator> m_Animator;  // for the player, taken on first use
  HumanBodyBones BoneToFollow = HumanBodyBones::Hips;
  // Its world pose is used as the local offset on the bone.
  Ref<Transform> PositionRef;

  void MakeChild();

  static void Describe(TypeInfo<MakeBoneChild>& t);
};

}  // namespace _Vantle
