#pragma once
// Component: what attaches to a game object, with the lookups game code uses.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

class GameObject;
class Transform;
template <class T>
class TypeInfo;  // registry.h: designer-facing description of a type

// Something attached to a game object. Lookups match derived types.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;
  std::string DisplayName() const override;

  // Defined in game_object.h.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* AddComponent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* m_gameObject = nullptr;
};
