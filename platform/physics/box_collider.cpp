/*
 * Builds the world-space box from the local centre, size and transform, and registers both fields.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"

PhysicsShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 half = Vector3::Scale(size, t.lossyScale()) * 0.5f;
  // A zero centre is the object's own position, so TransformPoint is skipped.
  const Vector3 c = center == Vector3::zero() ? t.position() : t.TransformPoint(center);
  return PhysicsShape::Box(c, t.rotation(), half);
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
  t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
REGISTER_TYPE(BoxCollider);
