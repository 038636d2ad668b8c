#include "characters/AIFollower.h"

#include "platform/core/registry.h"

void AIFollower::Describe(TypeInfo<AIFollower>& t) {
  t.method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(AIFollower);
