/*
 * Enabling a link fetches the current NavMeshWorld and drops the result, as the call is made only
 * so that the service exists; Describe registers the link's fields by name.
 */
#include "platform/navigation/off_mesh_link.h"

#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_world.h"

void OffMeshLink::OnEnable() {
  NavMeshWorld::Current();
}

void OffMeshLink::Describe(TypeInfo<OffMeshLink>& t) {
  t.field("startTransform", &OffMeshLink::startTransform)
      .field("endTransform", &OffMeshLink::endTransform)
      .field("biDirectional", &OffMeshLink::biDirectional)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(OffMeshLink);
