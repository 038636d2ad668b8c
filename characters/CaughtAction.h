#pragma once
// Asks for the caught cut-scene, every frame its state is current.
#include <string>

#include "characters/AIAction.h"

namespace _Vantle {

class CaughtAction : public AIAction {
 public:
  void Act(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<CaughtAction>& t);
};

}  // namespace _Vantle
