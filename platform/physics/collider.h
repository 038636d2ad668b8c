#pragma once
// Collider: the shape base that takes part in queries, triggers and contacts.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/ray.h"
#include "platform/physics/bounds.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/raycast_hit.h"

class Rigidbody;
class PhysicsWorld;

// Base of the box, sphere and capsule colliders. Its layer is its object's layer. It takes part
// in the physics while it is enabled on an active object; solid or trigger by `isTrigger`.
// The pointer presses it through the main camera (OnMouseDown/Drag/Up, input/collider_pointer.h).
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  // Solid static geometry the navigation mesh is baked from.
  bool navigationStatic = false;

  // The body that moves this collider: the nearest enabled Rigidbody on its object or above it.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider as it stands now.
  Bounds bounds() const;
  // The point of the collider nearest `position` (`position` itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;
  // Against this collider alone, whatever its layer, trigger flag or enabled state.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The shape in world space, from the transform's current pose and lossy scale.
  virtual PhysicsShape WorldShape() const = 0;

  // Joining and leaving the simulation; not for overriding.
  void OnEnable() final;
  void OnDisable() final;

  static void Describe(TypeInfo<Collider>& t);

 private:
  friend class PhysicsWorld;
  int m_slot = -1;
};
