#pragma once
// What a guard state does every frame. Assets are shared by all guards: per-guard state lives on
// the controller handed in.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

class AIController;

class AIAction : public ScriptableObject {
 public:
  virtual void Act(AIController& controller) = 0;
  virtual void DrawGizmos(AIController& controller) = 0;

  static void Describe(TypeInfo<AIAction>& t);
};

}  // namespace _Vantle
