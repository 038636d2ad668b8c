/*
 * Measures the straight-line distance between the guard and the player afresh on each call, height
 * included, and keeps no state.
 */
#include "characters/TargetCaughtCondition.h"

#include "characters/AIController.h"

namespace _Vantle {

bool TargetCaughtCondition::Condition(AIController& controller) {
  Transform* player = controller.Player();
  // Without a player the condition is false, and a distance of exactly CaughtRadius does not count
  // as caught.
  return player &&
         Vector3::Distance(controller.transform().position(), player->position()) < CaughtRadius;
}

void TargetCaughtCondition::Describe(TypeInfo<TargetCaughtCondition>& t) {
  t.base<AICondition>()
      .field("CaughtRadius", &TargetCaughtCondition::CaughtRadius)
      .field("GizmozColor", &TargetCaughtCondition::GizmozColor);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TargetCaughtCondition, TargetCaughtCondition);
