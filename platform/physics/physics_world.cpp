/*
 * Keeps colliders and rigidbodies in reusable slots, mirrors their shapes into a grid and answers
 * ray, sphere and overlap queries from it. Adding or removing anything only marks the world dirty;
 * Sync then reads all shapes, finds the body of each collider and rebuilds the grid. Queries first
 * make sure of a recent Sync, let the grid propose slots, filter them by layer and trigger, and
 * decide on the collider's current shape. Equal distances go to the lower slot, so answers do not
 * hang on the order in which the grid visits colliders. The constructor hooks Step into the
 * physics phase of the frame.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Whether the ray meets the box before `reach`: a cheap look before the exact test.
bool RayMeetsBox(const Aabb& box, const Vector3& o, const Vector3& d, float reach) {
  const float od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  const float lo[3] = {box.lo.x, box.lo.y, box.lo.z}, hi[3] = {box.hi.x, box.hi.y, box.hi.z};
  // The stretch of the ray inside the box, narrowed axis by axis. For x from 2 to 4, a ray from 0
  // along +x gives 2 to 4; from 6 along -x it gives 4 and 2, hence the swap. Starting at 0 rules
  // out boxes behind the origin.
  float t0 = 0.f, t1 = reach;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two faces: the ray is between them all the way or not at all, and dividing
    // by zero is avoided.
    if (dd[i] == 0.f) {
      if (od[i] < lo[i] || od[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - od[i]) / dd[i], b = (hi[i] - od[i]) / dd[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::Physics, [this] { Step(); });
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& c) {
  if (c.m_slot >= 0) return;
  int slot;
  if (!m_freeColliders.empty()) {
    slot = m_freeColliders.back();
    m_freeColliders.pop_back();
  } else {
    slot = static_cast<int>(m_colliders.size());
    m_colliders.emplace_back();
  }
  // The generation is left as Remove set it, so contacts of the slot's former collider do not
  // match the new one. The body stays unknown until the next Sync.
  ColliderSlot& s = m_colliders[static_cast<std::size_t>(slot)];
  s.collider = &c;
  s.body = -1;
  c.m_slot = slot;
  m_dirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.m_slot < 0) return;
  ColliderSlot& s = m_colliders[static_cast<std::size_t>(c.m_slot)];
  s.collider = nullptr;
  s.body = -1;
  ++s.generation;  // its contacts end here, silently
  m_freeColliders.push_back(c.m_slot);
  c.m_slot = -1;
  m_dirty = true;
}

void PhysicsWorld::Add(Rigidbody& b) {
  if (b.m_slot >= 0) return;
  const GameObject* go = &b.gameObject();
  // The refused body keeps a negative slot, so it is never integrated and its Remove does nothing.
  if (m_bodyOfObject.count(go)) {
    Log::Error("'" + go->name + "' has more than one Rigidbody; only the first one moves it");
    return;
  }
  int slot;
  if (!m_freeBodies.empty()) {
    slot = m_freeBodies.back();
    m_freeBodies.pop_back();
  } else {
    slot = static_cast<int>(m_bodies.size());
    m_bodies.emplace_back();
  }
  m_bodies[static_cast<std::size_t>(slot)] = BodySlot{&b, b.velocity};
  m_bodyOfObject[go] = slot;
  b.m_slot = slot;
  m_dirty = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  if (b.m_slot < 0) return;
  auto it = m_bodyOfObject.find(&b.gameObject());
  if (it != m_bodyOfObject.end() && it->second == b.m_slot) m_bodyOfObject.erase(it);
  // The slot is emptied, not erased, because other bodies and the colliders refer to slots by
  // index.
  m_bodies[static_cast<std::size_t>(b.m_slot)].body = nullptr;
  m_freeBodies.push_back(b.m_slot);
  b.m_slot = -1;
  m_dirty = true;
}

Collider* PhysicsWorld::Live(int slot, std::uint32_t generation) const {
  // A contact stored with generation 7 finds nothing once Remove has raised the slot to 8, even if
  // another collider lives there by then.
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_colliders.size()) return nullptr;
  const ColliderSlot& s = m_colliders[static_cast<std::size_t>(slot)];
  return s.generation == generation ? s.collider : nullptr;
}

int PhysicsWorld::FindBody(const Collider& c) const {
  if (m_bodyOfObject.empty()) return -1;
  // Starts at the collider's own object and climbs, so the nearest body wins when several are
  // stacked in the hierarchy.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    auto it = m_bodyOfObject.find(&t->gameObject());
    if (it != m_bodyOfObject.end()) return it->second;
  }
  return -1;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() {
  for (ColliderSlot& s : m_colliders) {
    if (!s.collider) continue;
    s.shape = s.collider->WorldShape();
    s.body = FindBody(*s.collider);
  }
  RebuildGrid();

  // The colliders of each body, for the push-out.
  m_bodyColliderStart.assign(m_bodies.size() + 1, 0);
  // Counts are stored one place up, so the running sum turns them into start offsets: bodies with
  // 2 and 3 colliders give 0, 2, 5. The extra last entry lets PushOut read the end of the final
  // body.
  for (const ColliderSlot& s : m_colliders)
    if (s.collider && s.body >= 0) ++m_bodyColliderStart[static_cast<std::size_t>(s.body) + 1];
  for (std::size_t i = 1; i < m_bodyColliderStart.size(); ++i)
    m_bodyColliderStart[i] += m_bodyColliderStart[i - 1];
  m_bodyColliders.assign(static_cast<std::size_t>(m_bodyColliderStart.back()), -1);
  // Filling advances these copies and leaves the start offsets intact.
  m_cursors.assign(m_bodyColliderStart.begin(), m_bodyColliderStart.end() - 1);
  for (std::size_t i = 0; i < m_colliders.size(); ++i) {
    const ColliderSlot& s = m_colliders[i];
    if (!s.collider || s.body < 0) continue;
    int& cursor = m_cursors[static_cast<std::size_t>(s.body)];
    m_bodyColliders[static_cast<std::size_t>(cursor++)] = static_cast<int>(i);
  }

  m_dirty = false;
  m_syncFrame = m_world.FrameCount();
  m_syncStep = m_world.FixedStepCount();
}

void PhysicsWorld::RebuildGrid() {
  m_boxes.resize(m_colliders.size());
  m_live.resize(m_colliders.size());
  for (std::size_t i = 0; i < m_colliders.size(); ++i) {
    const ColliderSlot& s = m_colliders[i];
    // Empty slots keep their place, so an index in the grid is also an index into m_colliders; the
    // flag marks their old boxes as not in use.
    m_live[i] = s.collider ? 1 : 0;
    if (s.collider) m_boxes[i] = s.shape.Bounds().Expanded(kGridMargin);
  }
  m_grid.Build(m_boxes, m_live);
}

void PhysicsWorld::EnsureSynced() {
  // Transforms moved since the last Sync within the same frame and step go unnoticed here;
  // SyncTransforms is the way to force them into the grid.
  if (m_dirty || m_world.FrameCount() != m_syncFrame || m_world.FixedStepCount() != m_syncStep)
    Sync();
}

void PhysicsWorld::SyncTransforms() {
  Sync();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Accepts(const Collider& c, int layerMask,
                           QueryTriggerInteraction triggers) const {
  const int layer = c.gameObject().layer;
  // Guards the shift below, which is only defined for 0 to 31. Layer 5 needs bit 5, so a mask of
  // 32 accepts it, and -1 accepts all 32 layers.
  if (layer < 0 || layer > 31) return false;
  if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
  if (c.isTrigger) {
    const bool hitsTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    if (!hitsTriggers) return false;
  }
  return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
  // Written as a negation so that NaN is turned away along with zero and negative distances.
  if (!(maxDistance > 0.f)) return false;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  EnsureSynced();
  bool found = false;
  int bestSlot = -1;
  float best = kInf;
  Vector3 bestNormal;
  m_grid.AlongRay(
      origin, dir, maxDistance,
      [&](int slot) {
        Collider* c = m_colliders[static_cast<std::size_t>(slot)].collider;
        if (!c || !Accepts(*c, layerMask, triggers)) return;
        // Once something is hit, boxes that begin beyond it are skipped. One at exactly the same
        // distance still passes, which the tie rule below needs.
        if (!RayMeetsBox(m_boxes[static_cast<std::size_t>(slot)], origin, dir,
                         found ? best : maxDistance))
          return;
        float t = 0.f;
        Vector3 n;
        if (!c->WorldShape().Raycast(origin, dir, maxDistance, t, n)) return;
        if (!found || t < best || (t == best && slot < bestSlot)) {
          found = true;
          best = t;
          bestSlot = slot;
          bestNormal = n;
        }
      },
      [&] { return best; });
  if (found && hit) {
    hit->distance = best;
    hit->point = origin + dir * best;
    hit->normal = bestNormal;
    hit->SetCollider(m_colliders[static_cast<std::size_t>(bestSlot)].collider);
  }
  return found;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>& out) {
  out.clear();
  if (!(maxDistance > 0.f)) return;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return;
  EnsureSynced();
  struct Found {
    float distance;
    int slot;
    Vector3 normal;
  };
  std::vector<Found> found;
  // Where Raycast reports its best distance, this reports infinity: a near hit must not cut off
  // the ones behind it.
  m_grid.AlongRay(
      origin, dir, maxDistance,
      [&](int slot) {
        Collider* c = m_colliders[static_cast<std::size_t>(slot)].collider;
        if (!c || !Accepts(*c, layerMask, triggers)) return;
        if (!RayMeetsBox(m_boxes[static_cast<std::size_t>(slot)], origin, dir, maxDistance)) return;
        float t = 0.f;
        Vector3 n;
        if (c->WorldShape().Raycast(origin, dir, maxDistance, t, n)) found.push_back({t, slot, n});
      },
      [] { return kInf; });
  // Nearest first, and by slot at equal distance, so the result is repeatable.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.slot < b.slot);
  });
  for (const Found& f : found) {
    RaycastHit h;
    h.distance = f.distance;
    h.point = origin + dir * f.distance;
    h.normal = f.normal;
    h.SetCollider(m_colliders[static_cast<std::size_t>(f.slot)].collider);
    out.push_back(h);
  }
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
  if (!(radius >= 0.f)) return false;
  // A sphere without size is a plain ray.
  if (radius == 0.f) return Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
  if (!(maxDistance > 0.f)) return false;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  EnsureSynced();
  Aabb extent;
  if (!m_grid.Extent(extent)) return false;
  // The swept volume, cut where it leaves everything there is.
  const Vector3 mid = (extent.lo + extent.hi) * 0.5f;
  // No point of the extent is farther from the origin than the distance to its middle plus half
  // its diagonal. With 10 and 5 and a radius of 1, the sweep is cut at 16. An infinite maxDistance
  // thus still yields a finite box, where infinity times a zero direction component would give
  // NaN.
  const float far = (origin - mid).magnitude() + (extent.hi - mid).magnitude() + radius;
  const float reach = std::min(maxDistance, far);
  const Vector3 end = origin + dir * reach;
  const Aabb swept = Aabb{Vector3::Min(origin, end), Vector3::Max(origin, end)}.Expanded(radius);

  bool found = false;
  int bestSlot = -1;
  float best = kInf;
  Vector3 bestPoint, bestNormal;
  // The box around a slanted sweep takes in much that the sphere never touches, so the exact cast
  // settles each candidate.
  m_grid.Overlapping(swept, [&](int slot) {
    Collider* c = m_colliders[static_cast<std::size_t>(slot)].collider;
    if (!c || !Accepts(*c, layerMask, triggers)) return;
    float t = 0.f;
    Vector3 p, n;
    if (!c->WorldShape().SphereCast(origin, radius, dir, maxDistance, t, p, n)) return;
    if (!found || t < best || (t == best && slot < bestSlot)) {
      found = true;
      best = t;
      bestSlot = slot;
      bestPoint = p;
      bestNormal = n;
    }
  });
  if (found && hit) {
    hit->distance = best;
    hit->point = bestPoint;
    hit->normal = bestNormal;
    hit->SetCollider(m_colliders[static_cast<std::size_t>(bestSlot)].collider);
  }
  return found;
}

// With no output list this is a yes or no question, and the remaining candidates are passed over
// after the first match.
bool PhysicsWorld::Overlap(const PhysicsShape& query, int layerMask,
                           QueryTriggerInteraction triggers, std::vector<Collider*>* out) {
  if (out) out->clear();
  EnsureSynced();
  m_overlapSlots.clear();
  m_grid.Overlapping(query.Bounds(), [&](int slot) {
    if (!out && !m_overlapSlots.empty()) return;
    Collider* c = m_colliders[static_cast<std::size_t>(slot)].collider;
    if (!c || !Accepts(*c, layerMask, triggers)) return;
    // Shapes that just touch count as overlapping.
    if (Contact(query, c->WorldShape()).separation <= 0.f) m_overlapSlots.push_back(slot);
  });
  if (out) {
    // The grid's visiting order is replaced by slot order to keep the list stable.
    std::sort(m_overlapSlots.begin(), m_overlapSlots.end());
    for (int slot : m_overlapSlots)
      out->push_back(m_colliders[static_cast<std::size_t>(slot)].collider);
  }
  return !m_overlapSlots.empty();
}
