#pragma once
// Holds while the player is within chase range; out of range the guard plays its target-lost state.
#include <string>

#include "characters/AICondition.h"
#include "platform/math/color.h"

namespace _Vantle {

class ChaseCondition : public AICondition {
 public:
  std::string TargetLostAnimationState = "TargetLost";
  float ChaseRadius = 5.f;
  Color GizmozColor;
  bool Condition(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<ChaseCondition>& t);
};

}  // namespace _Vantle
