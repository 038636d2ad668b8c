#pragma once
// Animator state hook that clears a bool when the state ends.
#include <string>

#include "platform/animation/state_machine_behaviour.h"

// Clears an animator bool when its state exits.
class m_AnimatorExitBool : public StateMachineBehaviour {
 public:
  std::string BoolString;

  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Describe(TypeInfo<m_AnimatorExitBool>& t);
};
