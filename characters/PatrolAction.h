#pragma once
// Walks the guard's patrol loop, staying at each waypoint for its time.
#include <string>

#include "characters/AIAction.h"

namespace _Vantle {

class PatrolAction : public AIAction {
 public:
  float PatrolSpeed = 0.5f;
  void Act(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<PatrolAction>& t);
};

}  // namespace _Vantle
