#pragma once
// A hand pose for an action: hand targets, hand posers and elbow bend goals of the full-body
// solver, switched fully on or off.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class FullBodyBipedIK;
class HandPoser;
class Transform;

namespace _Vantle {

class TransformPositionLerp;

class StateIK : public Behaviour {
 public:
  bool Manual = true;  // false: on while enabled
  bool IsPlayer = false;
  Ref<FullBodyBipedIK> Body;
  bool EffectPostion = true;
  bool EffectRotation = false;
  Ref<Transform> RightHand;
  Ref<Transform> LeftHand;
  Ref<Transform> RightHandBendGoal;
  Ref<Transform> LeftHandBendGoal;
  Ref<HandPoser> RightHandPoser;
  Ref<HandPoser> LeftHandPoser;
  Ref<Transform> RightHandPoseTransfrom;
  Ref<Transform> LeftHandPoseTransForm;

  Ref<TransformPositionLerp> m_lerp;
  Vector3 DefaultPos;
  Quaternion DefaultRot;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetIk(bool status);
  void ResetPose();

  static void Describe(TypeInfo<StateIK>& t);

 private:
  FullBodyBipedIK* RequireBody();

  bool m_LerpLookedUp = false;
  bool m_LoggedNoBody = false;
};

}  // namespace _Vantle
