/*
 * Computes world pose by walking up the parent chain and keeps the parent and child links
 * consistent. Nothing is cached: world getters recurse to the root on each call, and world setters
 * convert the value into the parent's space and store it through the local setters, which raise
 * hasChanged. Reparenting relinks both sides, restores the world pose if asked, and then tells the
 * World, which owns the order of root objects and updates scene membership and active state.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Divides v by s per axis. An axis with zero scale gives 0 instead of infinity or NaN, so a
// flattened parent still yields finite local values.
Vector3 SafeInverseScale(const Vector3& s, const Vector3& v) {
  auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::position() const {
  return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::position(const Vector3& v) {
  localPosition(m_parent ? m_parent->InverseTransformPoint(v) : v);
}

Quaternion Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::rotation(const Quaternion& q) {
  // World rotation is parent * local, so the local part is the parent's inverse applied from the
  // left.
  localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
  return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

// Scale, then rotation, then offset, repeated for each ancestor. Unrotated at (1,0,0) with scale
// 2, the point (1,0,0) becomes (3,0,0); InverseTransformPoint takes it back as (3-1)/2 = 1.
Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 r = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, p);
  return m_parent ? m_parent->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 local = m_parent ? m_parent->InverseTransformPoint(p) : p;
  return SafeInverseScale(m_localScale,
                          Quaternion::Inverse(m_localRotation) * (local - m_localPosition));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  // Subtracting the transformed origin cancels the translation and leaves rotation and scale.
  return TransformPoint(v) - TransformPoint(Vector3::zero());
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return InverseTransformPoint(v) - InverseTransformPoint(Vector3::zero());
}

void Transform::Translate(const Vector3& v, Space space) {
  position(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    localRotation(m_localRotation * q);
  else
    rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() == 0.f) return;
  rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == m_parent) return;
  // Walks up from the new parent. Meeting this object, which includes p being this object, would
  // close a loop and make every upward walk endless.
  for (Transform* t = p; t; t = t->m_parent) {
    if (t == this) {
      Log::Error("Cannot make '" + gameObject().name + "' a child of its own descendant '" +
                 p->gameObject().name + "'");
      return;
    }
  }
  // Read before detaching, because these values depend on the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  m_parent = p;
  if (p) p->m_children.push_back(this);
  if (worldPositionStays) {
    position(worldPos);
    rotation(worldRot);
    localScale(p ? SafeInverseScale(p->lossyScale(), worldScale) : worldScale);
  }
  // Raised even when the local values stay the same, since a new parent can change the world pose.
  hasChanged = true;
  World::Current().OnParentChanged(gameObject());
}

void Transform::DetachFromParent() {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds: " + std::to_string(index) + " of '" +
               gameObject().name + "'");
    return nullptr;
  }
  return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (m_parent) {
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  return World::Current().RootIndexOf(gameObject());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) {
    World::Current().SetRootIndex(gameObject(), index);
    return;
  }
  auto& s = m_parent->m_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after removal, so the index counts the other siblings: moving A to 2 in A, B, C gives
  // B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

// Resolves one name per level: "Arm/Hand" looks for Arm among the direct children, then Hand among
// Arm's. The first live match is taken without backtracking to a later child of the same name, and
// a missing step gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : current->m_children)
      if (c->IsAlive() && c->gameObject().name == part) {
        next = c;
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}
