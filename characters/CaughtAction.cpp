/*
 * Passes the caught request on to the controller, which plays the cut-scene, and keeps no state.
 */
#include "characters/CaughtAction.h"

#include "characters/AIController.h"

namespace _Vantle {

void CaughtAction::Act(AIController& controller) {
  controller.Caught();
}

void CaughtAction::Describe(TypeInfo<CaughtAction>& t) {
  t.base<AIAction>();
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::CaughtAction, CaughtAction);
