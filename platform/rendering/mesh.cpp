/*
 * Computes a mesh's box from its vertices and creates run-time meshes. Created meshes are kept in
 * a store of the current World, and callers get a plain pointer they do not own.
 */
#include "platform/rendering/mesh.h"

#include <algorithm>
#include <memory>

#include "platform/core/world.h"

namespace {

struct MeshStore : WorldServiceOf<MeshStore> {
  explicit MeshStore(World&) {}
  std::vector<std::unique_ptr<Mesh>> live;
};

}  // namespace

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds(Vector3(), Vector3());
  // Starting from the first vertex keeps the origin out of the box. Vertices (1,0,0) and (3,2,0)
  // give centre (2,1,0) and size (2,2,0).
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

Mesh* Mesh::Create(std::string name) {
  MeshStore* store = MeshStore::Current();
  if (!store) return nullptr;
  auto mesh = std::make_unique<Mesh>();
  mesh->name = std::move(name);
  mesh->m_runtime = true;
  Mesh* out = mesh.get();
  store->live.push_back(std::move(mesh));
  return out;
}

void Mesh::Describe(TypeInfo<Mesh>& t) {
  t.field("vertices", &Mesh::vertices).field("triangles", &Mesh::triangles);
}
REGISTER_TYPE(Mesh);

void MeshFilter::Describe(TypeInfo<MeshFilter>& t) {
  t.field("sharedMesh", &MeshFilter::sharedMesh);
}
REGISTER_TYPE(MeshFilter);
