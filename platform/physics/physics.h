#pragma once
// Scene queries and settings of the live World's physics. Including this header brings the
// physics components too.
//
// Ray casts: a hit at exactly the maximum distance counts; a zero direction or a maximum distance
// of 0 hits nothing; a ray that starts inside a collider does not hit that collider; the nearest
// hit wins. Sphere casts skip the colliders the sphere overlaps where it starts. Triggers are
// seen with QueryTriggerInteraction::Collide, or with UseGlobal while queriesHitTriggers() holds
// (the default).
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // Per World; (0, -9.81, 0) unless set.
  static Vector3 gravity();
  static void gravity(const Vector3& value);
  // What QueryTriggerInteraction::UseGlobal means; true unless set.
  static bool queriesHitTriggers();
  static void queriesHitTriggers(bool value);

  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                      int layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // `hit.point` is where the sphere first touches; `hit.distance` how far its centre travelled.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                         int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching or inside the volume, in registration order. The pointers are for use
  // within the calling frame.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity(),
                       int layerMask = AllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Refreshes the candidate search from every transform now (see physics_world.h); needed only
  // after teleporting colliders far within a frame.
  static void SyncTransforms();
};
