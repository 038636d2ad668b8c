#pragma once
// Box collider: an oriented box in the object's frame.
#include "platform/physics/collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 center;  // in the object's local frame
  Vector3 size = Vector3::one();

  PhysicsShape WorldShape() const override;
  static void Describe(TypeInfo<BoxCollider>& t);
};
