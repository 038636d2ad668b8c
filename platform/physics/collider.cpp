/*
 * Gives colliders their own queries and their place in the physics world. The queries ask
 * WorldShape for a fresh shape each time, so they follow a moved object at once. Enabling adds the
 * collider to the world and disabling removes it.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

// A disabled body is passed over and the search goes on with the parent.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  const Aabb box = WorldShape().Bounds();
  Bounds b;
  b.SetMinMax(box.lo, box.hi);
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return WorldShape().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Written so that a NaN distance also fails. On a miss, hit is left untouched.
  if (!(maxDistance > 0.f) || ray.direction == Vector3::zero()) return false;
  // Unit length makes t a distance in world units.
  const Vector3 dir = ray.direction.normalized();
  float t = 0.f;
  Vector3 normal;
  if (!WorldShape().Raycast(ray.origin, dir, maxDistance, t, normal)) return false;
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = normal;
  hit.SetCollider(const_cast<Collider*>(this));
  return true;
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Add(*this);
  if (navigationStatic) NavMeshWorld::Current();  // its scene gets a mesh as it activates
}

void Collider::OnDisable() {
  // With no physics world there is nothing to leave.
  if (PhysicsWorld* physics = PhysicsWorld::Existing()) physics->Remove(*this);
}

void Collider::Describe(TypeInfo<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger)
      .field("navigationStatic", &Collider::navigationStatic)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}
REGISTER_TYPE(Collider);
