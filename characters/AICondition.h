#pragma once
// A test a guard state's transition makes every frame; it may also drive the guard's animator.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

class AIController;

class AICondition : public ScriptableObject {
 public:
  virtual bool Condition(AIController& controller) = 0;
  virtual void DrawGizmos(AIController& controller) = 0;

  static void Describe(TypeInfo<AICondition>& t);
};

}  // namespace _Vantle
