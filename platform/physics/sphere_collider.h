#pragma once
// Sphere collider: a sphere that stays round under any scale.
#include "platform/physics/collider.h"

// Scaled by the largest axis of the object's lossy scale, so it stays a sphere.
class SphereCollider : public Collider {
 public:
  Vector3 center;  // in the object's local frame
  float radius = 0.5f;

  PhysicsShape WorldShape() const override;
  static void Describe(TypeInfo<SphereCollider>& t);
};
