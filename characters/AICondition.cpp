/*
 * Registers the base type of the transition tests, with no fields.
 */
#include "characters/AICondition.h"

namespace _Vantle {

void AICondition::Describe(TypeInfo<AICondition>&) {}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AICondition, AICondition);
