#pragma once
// A character's named actions: plays an animator state by name for the trigger that asked and
// forwards that action's animation events to the trigger's event table.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;

namespace _Vantle {

class ActionTrigger;
class AnimationEventTriggers;

class HumanoidBehavior : public Behaviour {
 public:
  std::string CharacterName;
  Ref<ActionTrigger> DefaultAction;
  std::string ActionPerforming;
  Ref<Animator> m_Animator;

  ActionTrigger* CurrentTrigger() const;
  void CurrentTrigger(ActionTrigger* trigger);
  AnimationEventTriggers* AnimationTriggers() const;
  void AnimationTriggers(AnimationEventTriggers* table);

  void Start() override;

  // Any state name is passed on: an unknown one is the animator's to ignore.
  virtual void SetAction(std::string action, ActionTrigger* trigger);
  void StopAction();
  void SetDefaultState();
  // Bound to animation events of action clips.
  void ActionEvents(std::string str);

  static void Describe(TypeInfo<HumanoidBehavior>& t);

 private:
  Animator* RequireAnimator();

  Ref<ActionTrigger> m_CurrentTrigger;
  Ref<AnimationEventTriggers> m_AnimationTriggers;
  bool m_LoggedNoAnimator = false;
  bool m_LoggedNoTable = false;
};

}  // namespace _Vantle
