#pragma once
// The guard's perception: sight inside a cone with a clear ray, hearing around it.
#include <string>

#include "characters/AICondition.h"
#include "platform/math/color.h"

namespace _Vantle {

class LookForPlayerCondition : public AICondition {
 public:
  std::string DetectAnimationState = "Detect";
  std::string DetectFromBackAnimationState = "DetectFromBack";
  std::string LookingAroundAnimationBoolName = "LookingAround";
  float viewRadius = 0.f;
  float hearCloseRadius = 0.f;
  float hearFarRadius = 0.f;
  float viewAngle = 0.f;  // degrees, the whole cone (0..360)
  Color ViewGizmozColor;
  Color HearCloseGizmozColor;
  Color HearFarGizmozColor;
  bool Condition(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<LookForPlayerCondition>& t);
};

}  // namespace _Vantle
