#pragma once
// Keeps an object glued to a character's bone, with offsets, while a hand pose holds it.
#include "platform/animation/animator_types.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

class Animator;
class Transform;

namespace _Vantle {

class TransformPositionLerp : public Behaviour {
 public:
  bool IsPlayer = false;
  bool MakeChild = false;
  bool MakeChildOfBone = false;
  Ref<Animator> m_Animator;
  HumanBodyBones BoneToFollow = HumanBodyBones::Hips;
  Vector3 PositionOffset;  // in the object's own frame
  Vector3 RotationOffset;  // Euler angles in degrees

  bool LerpPosition = false;
  float PositionLerpTimer = 0;
  Ref<Transform> currentParent;
  float speed = 0;

  // Start (true) or stop (false) following; either way the catch-up ramp starts again from 0.
  void StartLerp(bool value);

  void Update() override;

  static void Describe(TypeInfo<TransformPositionLerp>& t);

 private:
  Transform* Bone();

  bool m_LoggedNoAnimator = false;
};

}  // namespace _Vantle
