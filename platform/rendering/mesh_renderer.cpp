/*
 * Registers the mesh renderer type, with its description taken from Renderer.
 */
#include "platform/rendering/mesh_renderer.h"

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
  t.base<Renderer>();
}
REGISTER_TYPE(MeshRenderer);
