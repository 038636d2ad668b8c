/*
 * Stands a mesh collider in as an oriented box: the mesh's local bounds, placed, turned and scaled
 * by the transform.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/transform.h"
#include "platform/rendering/mesh.h"

PhysicsShape MeshCollider::WorldShape() const {
  const Transform& t = transform();
  const Bounds box = sharedMesh ? sharedMesh->bounds() : Bounds();
  // A mirrored scale makes this negative; PhysicsShape::Box takes the absolute values.
  const Vector3 half = Vector3::Scale(box.extents, t.lossyScale());
  return PhysicsShape::Box(t.TransformPoint(box.center), t.rotation(), half);
}

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) {
  t.base<Collider>()
      .field("sharedMesh", &MeshCollider::sharedMesh)
      .field("convex", &MeshCollider::convex);
}
REGISTER_TYPE(MeshCollider);
