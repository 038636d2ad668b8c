// The fixed step: integrate the bodies, push them out of static colliders, then find the
// contacts and raise the trigger and collision hooks.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

// Overlap no deeper than this is left alone, so the tiny remainder that rounding leaves after a
// push does not count as movement and use up another pass.
constexpr float kPushSlop = 1e-5f;
// Leaving one collider can press the body into its neighbour, as in a corner, so the push-out goes
// round again. This bounds the rounds when the surroundings leave no way out.
constexpr int kPushPasses = 4;

// Works on a copy and zeroes the frozen world axes. Both velocity and push distance go through it,
// so a body with Y frozen is neither accelerated nor pushed along Y.
Vector3 FreezePosition(Vector3 v, RigidbodyConstraints c) {
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0.f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) v.y = 0.f;
  if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0.f;
  return v;
}

Vector3 FreezeRotation(Vector3 w, RigidbodyConstraints c) {
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0.f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0.f;
  if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.f;
  return w;
}

}  // namespace

// The order matters. Sync reads the transforms Integrate has just moved and builds the
// body-to-collider ranges PushOut walks. Contacts are searched on the pushed shapes, and hooks run
// last, when the contact lists for this step are settled and may no longer be disturbed by what a
// hook does.
void PhysicsWorld::Step() {
  const float dt = static_cast<float>(World::fixedDeltaTime);
  Integrate(dt);
  Sync();
  const float pushed = PushOut();
  ClearForces();
  // Bodies moved by the push-out are searched with that much slack, or the grid is rebuilt.
  float slack = pushed;
  // The grid still holds the boxes from before the push. PushOut moved the cached shapes together
  // with the transforms, so rebuilding the boxes is enough and no second Sync is needed.
  if (pushed > kGridMargin * 0.5f) {
    RebuildGrid();
    slack = 0.f;
  }
  FindContacts(slack);
  DiffContacts();
  Dispatch();
}

void PhysicsWorld::Integrate(float dt) {
  for (BodySlot& slot : m_bodies) {
    Rigidbody* rb = slot.body;
    if (!rb) continue;
    Transform& t = rb->transform();
    // A kinematic body goes only where it was told to: its velocity does not move it and is kept
    // just for the relative velocity of its contacts. Requests last for one step.
    if (rb->isKinematic) {
      if (rb->m_movePosition) t.position(*rb->m_movePosition);
      if (rb->m_moveRotation) t.rotation(*rb->m_moveRotation);
      rb->m_movePosition.reset();
      rb->m_moveRotation.reset();
      slot.metVelocity = rb->velocity;
      continue;
    }
    const RigidbodyConstraints c = rb->constraints;
    // Zero, negative, NaN and infinite masses all fail this test. Gravity, m_acceleration and
    // m_velocityChange do not involve mass and still act on such a body.
    const bool massOk = rb->mass > 0.f && std::isfinite(rb->mass);
    if (!massOk && !rb->m_reportedMass) {
      Log::Error("Rigidbody on '" + rb->gameObject().name + "' has a mass of " +
                 std::to_string(rb->mass) + "; forces and impulses on it are ignored");
      rb->m_reportedMass = true;
    }

    Vector3 v = rb->velocity;
    if (rb->useGravity) v += gravity * dt;
    // A force is spread over the step and an impulse is not: with mass 2 and dt 0.02, a force of
    // 10 adds 0.1 to the speed, an impulse of 10 adds 5.
    if (massOk) {
      v += rb->m_force / rb->mass * dt;
      v += rb->m_impulse / rb->mass;
    }
    v += rb->m_acceleration * dt;
    v += rb->m_velocityChange;
    v = FreezePosition(v, c);
    rb->velocity = v;
    // Kept before PushOut takes away the part of the velocity that runs into a surface;
    // FindContacts needs the speed at which the bodies met, not what is left afterwards.
    slot.metVelocity = v;

    const Vector3 p = t.position();
    // The velocity just updated is used, not the one from the start of the step. A requested
    // position replaces the integrated one and does not pass through the constraints.
    Vector3 next = p + v * dt;
    if (rb->m_movePosition) next = *rb->m_movePosition;
    if (next != p) t.position(next);

    const Vector3 w = FreezeRotation(rb->angularVelocity, c);
    rb->angularVelocity = w;
    if (rb->m_moveRotation) {
      t.rotation(*rb->m_moveRotation);
    } else if (w != Vector3::zero()) {
      // Angular velocity is in radians per second and AngleAxis takes degrees: a speed of pi with
      // dt 0.02 turns the body by 3.6 degrees. Multiplying on the left turns it about a world
      // axis. The zero test above keeps the division by speed valid.
      const float speed = w.magnitude();
      t.rotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t.rotation());
    }
    rb->m_movePosition.reset();
    rb->m_moveRotation.reset();
  }
}

float PhysicsWorld::PushOut() {
  float maxPush = 0.f;
  for (std::size_t b = 0; b < m_bodies.size(); ++b) {
    Rigidbody* rb = m_bodies[b].body;
    if (!rb || rb->isKinematic) continue;
    // Sync stores each body's collider slots as one run of m_bodyColliders, from its own start up
    // to the start of the next body. An empty run means there is nothing to push.
    const int begin = m_bodyColliderStart[b], end = m_bodyColliderStart[b + 1];
    if (begin == end) continue;
    const RigidbodyConstraints frozen = rb->constraints;
    Vector3 total;
    for (int pass = 0; pass < kPushPasses; ++pass) {
      bool moved = false;
      for (int k = begin; k < end; ++k) {
        ColliderSlot& own =
            m_colliders[static_cast<std::size_t>(m_bodyColliders[static_cast<std::size_t>(k)])];
        if (!own.collider || own.collider->isTrigger) continue;
        m_candidates.clear();
        // Only solid colliders with no body above them push. Those do not move during the
        // push-out, so the grid stays right for them while the bodies shift.
        m_grid.Overlapping(own.shape.Bounds(), [&](int slot) {
          const ColliderSlot& other = m_colliders[static_cast<std::size_t>(slot)];
          if (other.collider && other.body < 0 && !other.collider->isTrigger)
            m_candidates.push_back(slot);
        });
        // In slot order, so the result does not depend on the grid.
        std::sort(m_candidates.begin(), m_candidates.end());
        for (int slot : m_candidates) {
          const ColliderSlot& other = m_colliders[static_cast<std::size_t>(slot)];
          // Measured afresh for each candidate, because own.shape may have been moved by the one
          // before; an overlap that has already gone is then skipped.
          const ShapeContact contact = Contact(own.shape, other.shape);
          if (contact.separation >= -kPushSlop) continue;
          // An overlap of 0.2 with an upward normal gives a push of (0, 0.2, 0). If every axis of
          // the push is frozen, the overlap stays and the velocity is left as it is.
          const Vector3 delta = FreezePosition(contact.normal * -contact.separation, frozen);
          if (delta == Vector3::zero()) continue;
          Transform& t = rb->transform();
          t.position(t.position() + delta);
          // All colliders of the body shift together, triggers included, so the cached shapes keep
          // matching the transform without another Sync.
          for (int j = begin; j < end; ++j)
            m_colliders[static_cast<std::size_t>(m_bodyColliders[static_cast<std::size_t>(j)])]
                .shape.Translate(delta);
          total += delta;
          moved = true;
          // Stop moving into the surface; sliding along it goes on.
          const float into = Vector3::Dot(rb->velocity, contact.normal);
          if (into < 0.f)
            rb->velocity = FreezePosition(rb->velocity - contact.normal * into, frozen);
        }
      }
      if (!moved) break;
    }
    // The net shift of a body counts, not the length of its path, since the grid boxes are only
    // out by the distance from where Sync saw it.
    maxPush = std::max(maxPush, total.magnitude());
  }
  return maxPush;
}

void PhysicsWorld::ClearForces() {
  // Kinematic bodies are cleared too, so what was applied to one does not build up and burst out
  // when it stops being kinematic.
  for (BodySlot& slot : m_bodies) {
    if (!slot.body) continue;
    slot.body->m_force = slot.body->m_acceleration = Vector3::zero();
    slot.body->m_impulse = slot.body->m_velocityChange = Vector3::zero();
  }
}

void PhysicsWorld::FindContacts(float slack) {
  m_nextContacts.clear();
  for (std::size_t i = 0; i < m_colliders.size(); ++i) {
    const ColliderSlot& a = m_colliders[i];
    // Searches start from colliders that have a body, so two static colliders are never paired.
    if (!a.collider || a.body < 0) continue;
    const Rigidbody* bodyA = m_bodies[static_cast<std::size_t>(a.body)].body;
    m_candidates.clear();
    m_grid.Overlapping(a.shape.Bounds().Expanded(contactOffset + slack),
                       [&](int slot) { m_candidates.push_back(slot); });
    for (int j : m_candidates) {
      const ColliderSlot& b = m_colliders[static_cast<std::size_t>(j)];
      if (!b.collider || static_cast<std::size_t>(j) == i || b.body == a.body) continue;
      if (b.body >= 0 && static_cast<std::size_t>(j) < i) continue;  // found from j's side
      const Rigidbody* bodyB =
          b.body >= 0 ? m_bodies[static_cast<std::size_t>(b.body)].body : nullptr;
      const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
      // Neither side would react to such a solid contact, so it raises no collision. Triggers are
      // exempt and do notice kinematic bodies.
      if (!trigger && bodyA->isKinematic && (!bodyB || bodyB->isKinematic)) continue;
      const ShapeContact contact = Contact(a.shape, b.shape);
      // Solid pairs count across a small gap, because a body pushed out of a surface ends up about
      // level with it and would otherwise flicker between touching and not. Triggers need real
      // contact.
      if (contact.separation > (trigger ? 0.f : contactOffset)) continue;

      const Vector3 va = m_bodies[static_cast<std::size_t>(a.body)].metVelocity;
      const Vector3 vb =
          bodyB ? m_bodies[static_cast<std::size_t>(b.body)].metVelocity : Vector3::zero();
      // The lower slot comes first, whichever side found the pair, so the same pair has the same
      // key in every step. Body collider 5 meeting static collider 2 is stored as 2, 5, with
      // normal and relative velocity negated to fit.
      const bool aFirst = static_cast<std::size_t>(j) > i;
      const int ia = static_cast<int>(i);
      PairContact c;
      c.key = aFirst ? PairKey{ia, j, a.generation, b.generation, trigger}
                     : PairKey{j, ia, b.generation, a.generation, trigger};
      c.point = contact.point;
      c.normal = aFirst ? contact.normal : -contact.normal;
      c.relativeVelocity = aFirst ? va - vb : vb - va;
      m_nextContacts.push_back(c);
    }
  }
  // DiffContacts walks the old and new lists side by side and relies on both being in key order.
  std::sort(m_nextContacts.begin(), m_nextContacts.end(),
            [](const PairContact& x, const PairContact& y) { return x.key < y.key; });
}

void PhysicsWorld::DiffContacts() {
  m_events.clear();
  std::size_t i = 0, j = 0;
  // A merge of two sorted lists. With pairs 1 and 2 before and 2 and 3 now, 1 exits, 2 stays and 3
  // enters. A lasting solid pair raises nothing; only triggers have a stay event.
  while (i < m_contacts.size() || j < m_nextContacts.size()) {
    const bool takeNew = i == m_contacts.size() ||
                         (j < m_nextContacts.size() && m_nextContacts[j].key < m_contacts[i].key);
    if (takeNew) {
      const PairContact& c = m_nextContacts[j++];
      m_events.push_back({c.key.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, c});
      continue;
    }
    const PairContact& old = m_contacts[i];
    if (j < m_nextContacts.size() && m_nextContacts[j].key == old.key) {
      if (old.key.trigger) m_events.push_back({EventKind::TriggerStay, m_nextContacts[j]});
      ++i;
      ++j;
      continue;
    }
    ++i;
    // A pair whose collider was disabled or destroyed ends without an exit.
    if (Live(old.key.first, old.key.firstGeneration) &&
        Live(old.key.second, old.key.secondGeneration))
      m_events.push_back(
          {old.key.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, old});
  }
  m_contacts.swap(m_nextContacts);
}

void PhysicsWorld::Dispatch() {
  // Hooks may disable, destroy or add colliders: each delivery checks that both are still here.
  for (std::size_t e = 0; e < m_events.size(); ++e) {
    const PendingEvent ev = m_events[e];
    const PairKey& k = ev.contact.key;
    Collider* first = Live(k.first, k.firstGeneration);
    Collider* second = Live(k.second, k.secondGeneration);
    if (!first || !second) continue;
    Deliver(ev.kind, *first, *second, ev.contact, true);
    // Looked up again because the first delivery may have removed either collider. The generation
    // also catches a slot that was given to another collider in the meantime.
    first = Live(k.first, k.firstGeneration);
    second = Live(k.second, k.secondGeneration);
    if (!first || !second) continue;
    Deliver(ev.kind, *second, *first, ev.contact, false);
  }
}

void PhysicsWorld::Deliver(EventKind kind, Collider& receiver, Collider& other,
                           const PairContact& contact, bool receiverIsFirst) {
  Collision collision;
  Collision* data = nullptr;
  if (kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit) {
    collision.Set(&other, other.attachedRigidbody());
    collision.contactPoint = contact.point;
    // Each receiver gets the contact from its own side: the normal points toward it, and the
    // velocity is its own relative to the other.
    collision.contactNormal = receiverIsFirst ? contact.normal : -contact.normal;
    collision.relativeVelocity =
        receiverIsFirst ? contact.relativeVelocity : -contact.relativeVelocity;
    data = &collision;
  }
  GameObject& own = receiver.gameObject();
  SendTo(own, kind, other, data);
  // A body hears about the colliders below it too.
  if (Rigidbody* body = receiver.attachedRigidbody()) {
    GameObject& bodyObject = body->gameObject();
    // When the body sits on the collider's own object, that object has already been told and must
    // not hear twice. The receiver may also have been destroyed by the hooks just run.
    if (&bodyObject != &own && receiver.IsAlive()) SendTo(bodyObject, kind, other, data);
  }
}

void PhysicsWorld::SendTo(GameObject& target, EventKind kind, Collider& other,
                          Collision* collision) {
  // By index: a hook may add components. Disabled behaviours hear these too, as in the engine.
  const auto& components = target.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Checked before every component, since the hook of the previous one may have destroyed either
    // side.
    if (!target.IsAlive() || !other.IsAlive()) return;
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || !b->IsAlive()) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        GuardedCall(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
        break;
      case EventKind::TriggerStay:
        GuardedCall(b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
        break;
      case EventKind::TriggerExit:
        GuardedCall(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
        break;
      case EventKind::CollisionEnter:
        // Deliver fills in a Collision for both collision kinds, so the pointer is set here; for
        // triggers it is null and unused.
        GuardedCall(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(*collision); });
        break;
      case EventKind::CollisionExit:
        GuardedCall(b, "OnCollisionExit", [&] { b->OnCollisionExit(*collision); });
        break;
    }
  }
}
