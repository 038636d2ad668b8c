#pragma once
// GameObject: name, tag, layer, activity and the components an object owns.
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

class Scene;
class World;

class GameObject final : public Object {
 public:
  // A new object in the scene being built, or else in the active scene; hooks of its components
  // run at once unless a scene is being instantiated.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  // A deep copy of `original` and everything below it, made as content is loaded: components with
  // their registered fields and persistent event wiring. References inside the original's
  // subtree point into the copy; references outside it stay. The copy keeps the original's local
  // pose and activity under `parent` (a root of the current scene when null) and gets its
  // creation hooks like a newly loaded object (none while it is inactive). Run-time state that
  // is not a registered field is not copied; a field whose type cannot be copied keeps its
  // default and is logged. Null (logged) for a destroyed original or parent.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The copy of a component's object, and in it the component matching `original`.
  static Component* Instantiate(const Component& original, Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  std::string DisplayName() const override { return name; }
  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  Transform& transform() const { return *m_transform; }
  Scene* scene() const { return m_scene; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components) {
      if (!c->IsAlive()) continue;
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (c->IsAlive())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  template <class T>
  requires std::derived_from<T, Component> T* AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  // Adds a component made elsewhere (the scene loader makes them by type name). A component
  // derived from Transform replaces the object's plain Transform, keeping pose and hierarchy.
  Component* AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  GameObject(std::string name, World& world);
  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* m_world;
  Scene* m_scene = nullptr;
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<std::unique_ptr<Component>> m_retiredTransforms;  // freed with the object
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_initialized = false;  // its scene's creation pass has reached it
};

#include "platform/core/transform.h"

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return GameObject::Instantiate(original, parent);
}
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
  return dynamic_cast<T*>(GameObject::Instantiate(static_cast<const Component&>(original), parent));
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!IsAlive() || (!includeInactive && !m_activeInHierarchy)) return;
  for (const auto& c : m_components) {
    if (!c->IsAlive()) continue;
    if (T* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < m_transform->childCount(); ++i) {
    m_transform->GetChild(i)->gameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = m_transform; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::AddComponent() const {
  return m_gameObject->AddComponent<T>();
}
