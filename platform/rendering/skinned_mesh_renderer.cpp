#include "platform/rendering/skinned_mesh_renderer.h"

void SkinnedMeshRenderer::Describe(TypeInfo<SkinnedMeshRenderer>& t) {
  t.base<Renderer>();
}
REGISTER_TYPE(SkinnedMeshRenderer);
