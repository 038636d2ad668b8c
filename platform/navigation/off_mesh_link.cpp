#include "platform/navigation/off_mesh_link.h"

#include "platform/core/registry.h"
#include "platform/core/transform.h"

void OffMeshLink::Describe(TypeInfo<OffMeshLink>& t) {
  t.field("startTransform", &OffMeshLink::startTransform)
      .field("endTransform", &OffMeshLink::endTransform)
      .field("biDirectional", &OffMeshLink::biDirectional);
}
REGISTER_TYPE(OffMeshLink);
