#pragma once
// What OnCollisionEnter/Exit receive: the other side of a contact, seen from the receiver.
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  // The other collider, its body (null for a static collider), object and transform.
  Collider* collider() const { return m_collider.get(); }
  Rigidbody* rigidbody() const { return m_rigidbody.get(); }
  GameObject* gameObject() const;
  Transform* transform() const;

  // The receiver's velocity minus the other's, as they met (before the push-out).
  Vector3 relativeVelocity;
  // Roughly where the surfaces meet, and the direction from the other collider to the receiver.
  Vector3 contactPoint;
  Vector3 contactNormal;

  void Set(Collider* other, Rigidbody* otherBody);

 private:
  Ref<Collider> m_collider;
  Ref<Rigidbody> m_rigidbody;
};
