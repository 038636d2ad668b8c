#pragma once
// Plays a reaction once per entry into its state, or whenever the last one ended.
#include <string>

#include "characters/AIAction.h"

namespace _Vantle {

class ReactionAction : public AIAction {
 public:
  bool SingleReactionState = true;
  std::string ReactionAnimationName;
  std::string ReactionFacialAnimationName;
  void Act(AIController& controller) override;
  void DrawGizmos(AIController&) override {}

  static void Describe(TypeInfo<ReactionAction>& t);
};

}  // namespace _Vantle
