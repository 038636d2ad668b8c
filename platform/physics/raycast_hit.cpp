/*
 * Looks up a hit's or collision's objects through Ref handles at each call, so the accessors give
 * null once the collider is gone.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // The body's transform comes first, so a collider on another object than its body yields the
  // body's.
  if (Rigidbody* rb = rigidbody()) return &rb->transform();
  Collider* c = collider();
  return c ? &c->transform() : nullptr;
}

void RaycastHit::SetCollider(Collider* collider) {
  m_collider = Ref<Collider>(collider);
}

GameObject* Collision::gameObject() const {
  Collider* c = collider();
  return c ? &c->gameObject() : nullptr;
}

// The collider's own transform, even when a body is attached, unlike RaycastHit::transform.
Transform* Collision::transform() const {
  Collider* c = collider();
  return c ? &c->transform() : nullptr;
}

void Collision::Set(Collider* other, Rigidbody* otherBody) {
  m_collider = Ref<Collider>(other);
  m_rigidbody = Ref<Rigidbody>(otherBody);
}
