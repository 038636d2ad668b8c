/*
 * An action whose designer-set ChaseSpeed is handed to the nav agent when the action makes the
 * player its target.
 */
#pragma once
// Runs after the player.
#include <string>

#include "characters/AIAction.h"

namespace _Vantle {

class ChaseAction : public AIAction {
 public:
  float ChaseSpeed = 1.f;
  void Act(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<ChaseAction>& t);
};

}  // namespace _Vantle
