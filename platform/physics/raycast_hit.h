#pragma once
// What a ray or sphere cast found, and whether queries see triggers.
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a ray or sphere cast hit. It may be kept: the accessors read null once the collider is
// destroyed.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;

  Collider* collider() const { return m_collider.get(); }
  Rigidbody* rigidbody() const;
  // The transform of the hit collider's body, or of the collider itself when it has none.
  Transform* transform() const;

  void SetCollider(Collider* collider);

 private:
  Ref<Collider> m_collider;
};
