#pragma once
// Animator state hook that writes a bool while the state plays.
#include <string>

#include "platform/animation/state_machine_behaviour.h"

// Writes an animator bool while its state plays: one value on entry, one every update, one on
// exit.
class m_AnimatorSetBool : public StateMachineBehaviour {
 public:
  std::string BoolString = "StickToGround";
  bool BoolEnterValue = false;
  bool BoolUpdate = false;
  bool BoolExitValue = false;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                    int layerIndex) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Describe(TypeInfo<m_AnimatorSetBool>& t);
};
