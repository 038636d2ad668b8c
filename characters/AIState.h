#pragma once
// A guard state: actions run in order, then every transition is evaluated in order.
#include <vector>

#include "characters/AIAction.h"
#include "characters/AITransition.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace _Vantle {

class AIState : public ScriptableObject {
 public:
  std::vector<Ref<AIAction>> Actions;
  std::vector<AITransition> Transitions;

  void UpdateState(AIController& controller);
  void UpdateStateGizmos(AIController& controller);

  static void Describe(TypeInfo<AIState>& t);

 private:
  void DoActions(AIController& controller);
  void CheckTransitions(AIController& controller);
};

}  // namespace _Vantle
