/*
 * Registers AIAction as a named type; Describe adds nothing to it.
 */
#include "characters/AIAction.h"

namespace _Vantle {

void AIAction::Describe(TypeInfo<AIAction>&) {}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AIAction, AIAction);
