/*
 * Builds game objects, attaches their components and finds objects in the current World. The
 * transform sits in slot 0 of m_components from construction on, and m_transform points at it; the
 * two must change together. Attach sends Transform types to ReplaceTransform and appends the
 * others, then tells the World.
 */
#include "platform/core/game_object.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

GameObject::GameObject(std::string objectName, World& world)
    : name(std::move(objectName)), m_world(&world) {
  // Stored directly, since Attach reads m_transform, which is still null here.
  auto t = std::make_unique<Transform>();
  t->m_gameObject = this;
  m_transform = t.get();
  m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
    // A specialised transform (a UI rect) takes the plain one's place, pose and hierarchy.
    if (typeid(*m_transform) != typeid(Transform)) {
      Log::Error("'" + name + "' already has a " + TypeNameOf(*m_transform));
      return nullptr;
    }
    // Ownership must leave the argument before it is wrapped again, or two pointers would delete
    // the same object.
    component.release();
    ReplaceTransform(std::unique_ptr<Transform>(replacement));
    return replacement;
  }
  if (!IsAlive()) {
    Log::Error("Cannot add a component to the destroyed object '" + name + "'");
    return nullptr;
  }
  Component* raw = component.get();
  // The owner is set before the World hears of the component, because the Component accessors
  // dereference it.
  raw->m_gameObject = this;
  m_components.push_back(std::move(component));
  m_world->OnComponentAdded(*this, *raw);
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform& old = *m_transform;
  replacement->m_gameObject = this;
  replacement->m_localPosition = old.m_localPosition;
  replacement->m_localRotation = old.m_localRotation;
  replacement->m_localScale = old.m_localScale;
  replacement->m_parent = old.m_parent;
  replacement->m_children = std::move(old.m_children);
  for (Transform* child : replacement->m_children) child->m_parent = replacement.get();
  // Overwriting the entry in place keeps sibling order: [A, old, B] becomes [A, new, B].
  if (old.m_parent)
    for (Transform*& sibling : old.m_parent->m_children)
      if (sibling == &old) sibling = replacement.get();
  old.m_parent = nullptr;
  // References to the old transform now read as dead, though its memory remains.
  old.MarkDead();
  m_transform = replacement.get();
  // Moved out before slot 0 is reassigned; otherwise the assignment would free it under pointers
  // still held elsewhere.
  m_retiredTransforms.push_back(std::move(m_components[0]));
  m_components[0] = std::move(replacement);
}

void GameObject::SetActive(bool value) {
  // Setting the same value again does not notify the World.
  if (m_activeSelf == value || !IsAlive()) return;
  m_activeSelf = value;
  m_world->OnActiveChanged(*this);
}

GameObject* GameObject::Find(const std::string& objectName) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    // The walk does not stop at a match, so the test on found keeps the first one.
    if (!found && go.activeInHierarchy() && go.name == objectName) found = &go;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.activeInHierarchy() && go.tag == t) found = &go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
  std::vector<GameObject*> out;
  World::Current().ForEachObject([&](GameObject& go) {
    if (go.activeInHierarchy() && go.tag == t) out.push_back(&go);
  });
  return out;
}

Transform& Component::transform() const {
  return m_gameObject->transform();
}
const std::string& Component::tag() const {
  return m_gameObject->tag;
}
bool Component::CompareTag(const std::string& t) const {
  return m_gameObject->tag == t;
}
std::string Component::DisplayName() const {
  // Unlike the accessors above, this works before the component has an owner.
  return m_gameObject ? m_gameObject->name : std::string();
}
