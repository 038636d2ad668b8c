/*
 * A distance test with a side effect: a false answer also asks the animator for the target-lost
 * state.
 */
#include "characters/ChaseCondition.h"

#include "characters/AIController.h"
#include "characters/GuardAnimator.h"

namespace _Vantle {

bool ChaseCondition::Condition(AIController& controller) {
  Transform* player = controller.Player();
  // The comparison is strict, so at the default radius of 5 a player exactly 5 away is out of
  // range. A null player counts as lost too.
  if (player &&
      Vector3::Distance(controller.transform().position(), player->position()) < ChaseRadius)
    return true;
  CrossFadeUnlessCurrent(controller.m_Animator(), TargetLostAnimationState);
  return false;
}

void ChaseCondition::Describe(TypeInfo<ChaseCondition>& t) {
  t.base<AICondition>()
      .field("TargetLostAnimationState", &ChaseCondition::TargetLostAnimationState)
      .field("ChaseRadius", &ChaseCondition::ChaseRadius)
      .field("GizmozColor", &ChaseCondition::GizmozColor);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ChaseCondition, ChaseCondition);
