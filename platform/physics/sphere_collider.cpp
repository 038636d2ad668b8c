/*
 * Turns the local centre and radius into the world-space sphere that physics tests.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

PhysicsShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // A scale of (1, -3, 2) gives 3, so radius 0.5 becomes 1.5; the absolute values keep mirrored
  // objects from yielding a negative radius.
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vector3 c = center == Vector3::zero() ? t.position() : t.TransformPoint(center);
  return PhysicsShape::Sphere(c, std::fabs(radius) * scale);
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
  t.base<Collider>()
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
}
REGISTER_TYPE(SphereCollider);
