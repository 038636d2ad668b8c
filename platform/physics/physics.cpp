/*
 * Static front to the live World's physics: a call looks up the PhysicsWorld and passes its
 * arguments on, and no state is kept here. Without a world nothing fails: getters return their
 * defaults, setters and the sync do nothing, and queries report no hit or an empty list. Overloads
 * that take a Ray mostly unpack it and go to the origin form. Volume tests wrap their input in a
 * PhysicsShape first and share the world's one Overlap.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

// Reading the setting before any physics exists gives the documented default.
Vector3 Physics::gravity() {
  PhysicsWorld* p = PhysicsWorld::Existing();
  return p ? p->gravity : Vector3(0.f, -9.81f, 0.f);
}

// The value lives in the PhysicsWorld, so nothing is remembered when there is none.
void Physics::gravity(const Vector3& value) {
  if (PhysicsWorld* p = PhysicsWorld::Current()) p->gravity = value;
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* p = PhysicsWorld::Existing();
  return p ? p->queriesHitTriggers : true;
}

void Physics::queriesHitTriggers(bool value) {
  if (PhysicsWorld* p = PhysicsWorld::Current()) p->queriesHitTriggers = value;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* p = PhysicsWorld::Current();
  // A null hit asks for the answer alone. The test of p comes first, so a missing world counts as
  // a miss.
  return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p && p->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* p = PhysicsWorld::Current())
    p->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
  // Left empty when nothing is hit or no world exists, so the result can be looped over without a
  // check.
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p && p->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  // Goes straight to the world, because the origin form needs a hit to fill.
  PhysicsWorld* p = PhysicsWorld::Current();
  return p && p->SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers,
                            nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  PhysicsWorld* p = PhysicsWorld::Current();
  // Sphere takes the absolute value of its radius, so without this test -1 would search like 1. A
  // radius of 0 searches a single point, and NaN is refused.
  if (p && radius >= 0.f)
    p->Overlap(PhysicsShape::Sphere(position, radius), layerMask, triggers, &out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // Negative half extents are not refused: Box takes their absolute values, so -1 acts as 1.
  if (PhysicsWorld* p = PhysicsWorld::Current())
    p->Overlap(PhysicsShape::Box(center, orientation.normalized(), halfExtents), layerMask,
               triggers, &out);
  return out;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  PhysicsWorld* p = PhysicsWorld::Current();
  // The null list asks only whether something overlaps; the radius rule is that of OverlapSphere.
  return p && radius >= 0.f &&
         p->Overlap(PhysicsShape::Sphere(position, radius), layerMask, triggers, nullptr);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction triggers) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p && p->Overlap(PhysicsShape::Box(center, orientation.normalized(), halfExtents),
                         layerMask, triggers, nullptr);
}

// With no physics world there are no colliders to refresh, so nothing is done.
void Physics::SyncTransforms() {
  if (PhysicsWorld* p = PhysicsWorld::Existing()) p->SyncTransforms();
}
