#pragma once
// Capsule collider: a capsule along one local axis.
#include "platform/physics/collider.h"

// A capsule along a local axis (`direction` 0 = X, 1 = Y, 2 = Z). `height` is the whole length,
// caps included; a height below twice the radius gives a sphere. The length scales with the
// scale along the axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  Vector3 center;  // in the object's local frame
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  PhysicsShape WorldShape() const override;
  static void Describe(TypeInfo<CapsuleCollider>& t);

 private:
  mutable bool m_reportedDirection = false;
};
