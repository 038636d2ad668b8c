#pragma once
// Turns a guard toward its player, yaw only, while the animator state it sits on plays.
#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/curve.h"

namespace _Vantle {
class AIController;
}

class AnimatorRotateToTarget : public StateMachineBehaviour {
 public:
  float RotationSpeed = 5.f;
  AnimationCurve Curve;  // over the state's normalized time
  Ref<_Vantle::AIController> controller;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateMove(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Describe(TypeInfo<AnimatorRotateToTarget>& t);
};
