#pragma once
// The World's physics: the registered colliders and bodies, the queries and the fixed step.
// Game code goes through Physics, the components and their hooks; this is the machinery.
//
// Queries test colliders at their current pose. The broad phase that picks the candidates is
// refreshed at each step, at the first query of a frame, when colliders come or go, and by
// Physics::SyncTransforms(); its boxes carry a margin (kGridMargin), so a collider moved by its
// transform since then is still found unless it went farther than the margin within the frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/physics_shape.h"
#include "platform/physics/raycast_hit.h"

class Collider;
class Rigidbody;
struct Collision;

class PhysicsWorld : public WorldServiceOf<PhysicsWorld> {
 public:
  explicit PhysicsWorld(World& world);

  Vector3 gravity{0.f, -9.81f, 0.f};
  bool queriesHitTriggers = true;
  // Solid colliders closer than this are in contact.
  static constexpr float contactOffset = 0.01f;
  static constexpr float kGridMargin = 0.1f;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // `direction` need not be unit length. A null `hit` only asks whether anything is hit.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  // Nearest first.
  void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
  // Colliders that touch or overlap `query`, in registration order; with a null `out`, whether
  // there is any.
  bool Overlap(const PhysicsShape& query, int layerMask, QueryTriggerInteraction triggers,
               std::vector<Collider*>* out);
  void SyncTransforms();

  // One fixed step; the World runs it after each FixedUpdate.
  void Step();

 private:
  struct ColliderSlot {
    Collider* collider = nullptr;  // null: free
    std::uint32_t generation = 0;
    PhysicsShape shape;  // as of the last sync, moved along by push-out
    int body = -1;       // slot of the attached body
  };
  struct BodySlot {
    Rigidbody* body = nullptr;  // null: free
    Vector3 metVelocity;        // after integration, before push-out
  };
  struct PairKey {
    int first, second;  // collider slots, first < second
    std::uint32_t firstGeneration, secondGeneration;
    bool trigger;
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairContact {
    PairKey key;
    Vector3 point;
    Vector3 normal;            // toward the first collider
    Vector3 relativeVelocity;  // first minus second
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct PendingEvent {
    EventKind kind;
    PairContact contact;
  };

  bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
  void EnsureSynced();
  void Sync();
  void RebuildGrid();
  int FindBody(const Collider& c) const;
  Collider* Live(int slot, std::uint32_t generation) const;

  // The step, in order.
  void Integrate(float dt);
  float PushOut();
  void ClearForces();
  void FindContacts(float slack);
  void DiffContacts();
  void Dispatch();
  void Deliver(EventKind kind, Collider& receiver, Collider& other, const PairContact& contact,
               bool receiverIsFirst);
  void SendTo(GameObject& target, EventKind kind, Collider& other, Collision* collision);

  World& m_world;
  std::vector<ColliderSlot> m_colliders;
  std::vector<int> m_freeColliders;
  std::vector<BodySlot> m_bodies;
  std::vector<int> m_freeBodies;
  std::unordered_map<const GameObject*, int> m_bodyOfObject;

  BroadPhase m_grid;
  std::vector<Aabb> m_boxes;
  std::vector<char> m_live;
  bool m_dirty = true;
  std::int64_t m_syncFrame = -1;
  std::int64_t m_syncStep = -1;

  std::vector<int> m_bodyColliderStart;  // m_bodyColliders[start[b] .. start[b + 1]) per body
  std::vector<int> m_bodyColliders;
  std::vector<int> m_cursors;
  std::vector<int> m_candidates;
  std::vector<PairContact> m_contacts;  // sorted by key
  std::vector<PairContact> m_nextContacts;
  std::vector<PendingEvent> m_events;
  std::vector<int> m_overlapSlots;
};
