/*
 * Baking replaces the target's vertices and triangles whole, so neither keeps anything from an
 * earlier bake, and the mesh reference is described on top of Renderer's fields.
 */
#include "platform/rendering/skinned_mesh_renderer.h"

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
  const Mesh* source = sharedMesh.get();
  mesh.vertices = source ? source->vertices : std::vector<Vector3>{};
  mesh.triangles = source ? source->triangles : std::vector<int>{};
}

void SkinnedMeshRenderer::Describe(TypeInfo<SkinnedMeshRenderer>& t) {
  t.base<Renderer>().field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
}
REGISTER_TYPE(SkinnedMeshRenderer);
