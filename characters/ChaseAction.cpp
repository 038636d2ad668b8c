/*
 * Sets the nav agent's speed, calls Stay(false) and writes the player into the controller's target
 * on each run; with no agent, only the speed is skipped.
 */
#include "characters/ChaseAction.h"

#include "characters/AIController.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace _Vantle {

void ChaseAction::Act(AIController& controller) {
  if (NavMeshAgent* agent = controller.agent()) agent->speed = ChaseSpeed;
  controller.Stay(false);
  controller.target = controller.Player();
}

void ChaseAction::Describe(TypeInfo<ChaseAction>& t) {
  t.base<AIAction>().field("ChaseSpeed", &ChaseAction::ChaseSpeed);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ChaseAction, ChaseAction);
