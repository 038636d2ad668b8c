/*
 * Stores a local position, rotation and scale for each object and derives the world pose from them
 * through the parent chain. Changes to the pose, local or world, end in the three local setters,
 * so hasChanged is raised in one place for each value. The hierarchy is a parent pointer plus an
 * ordered child list that must always agree; SetParent is the public way to change both.
 */
#pragma once
// Transform: local and world pose and the place of an object in the hierarchy.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

enum class Space { World, Self };

// Pose and place in the hierarchy. World values are composed from the local ones on demand.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return m_localPosition; }
  void localPosition(const Vector3& v) {
    m_localPosition = v;
    hasChanged = true;
  }
  Quaternion localRotation() const { return m_localRotation; }
  void localRotation(const Quaternion& q) {
    m_localRotation = q;
    hasChanged = true;
  }
  Vector3 localScale() const { return m_localScale; }
  void localScale(const Vector3& v) {
    m_localScale = v;
    hasChanged = true;
  }
  Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
  void localEulerAngles(const Vector3& e) { localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void position(const Vector3& v);
  Quaternion rotation() const;
  void rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void eulerAngles(const Vector3& e) { rotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    position(p);
    rotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  // Goes through LookRotation with its default up direction, so any earlier roll is not kept.
  void forward(const Vector3& v) { rotation(Quaternion::LookRotation(v)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Applies rotation only, so length is kept; TransformVector also applies scale.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& v, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }

  Transform* parent() const { return m_parent; }
  void parent(Transform* p) { SetParent(p, true); }
  // Keeps the world pose unless worldPositionStays is false. Refuses cycles.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // The large index relies on SetSiblingIndex clamping it to the end of the list.
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& other) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  const std::vector<Transform*>& children() const { return m_children; }

  // Raised by the local setters and by SetParent, and not lowered here, so whoever polls it resets
  // it. Moving a parent does not raise it on the children, although their world pose moves too.
  bool hasChanged = false;

 private:
  // World links a newly created child by writing m_parent and m_children directly, without
  // SetParent's notifications.
  friend class World;
  friend class GameObject;
  void DetachFromParent();

  Vector3 m_localPosition;
  Quaternion m_localRotation = Quaternion::identity();
  Vector3 m_localScale = Vector3::one();
  // Neither link owns anything: game objects belong to their Scene's list. A transform with a
  // parent must appear exactly once in that parent's m_children.
  Transform* m_parent = nullptr;
  // The order here is the sibling order that GetChild, Find and the activation walks follow.
  std::vector<Transform*> m_children;
};
