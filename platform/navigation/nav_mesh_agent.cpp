#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/registry.h"

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
  t.method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(NavMeshAgent);
