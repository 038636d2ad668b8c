#pragma once
// Holds when the player is within reach of the guard.
#include <string>

#include "characters/AICondition.h"
#include "platform/math/color.h"

namespace _Vantle {

class TargetCaughtCondition : public AICondition {
 public:
  float CaughtRadius = 1.f;
  Color GizmozColor;
  bool Condition(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<TargetCaughtCondition>& t);
};

}  // namespace _Vantle
