#pragma once
// An object handed to a track binding or an exposed reference, as the type that wants it.
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

// The object itself when it is a T; else for a game object (or any component on it) the
// object's T, or the game object when T is GameObject; null when there is none.
template <class T>
T* BindingAs(Object* o) {
  if (!o) return nullptr;
  if (auto* same = dynamic_cast<T*>(o)) return same;
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go)
    if (auto* component = dynamic_cast<Component*>(o)) go = &component->gameObject();
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return go;
  else if constexpr (std::is_same_v<T, Transform>)
    return &go->transform();
  else if constexpr (std::is_base_of_v<Component, T>)
    return go->GetComponent<T>();
  else
    return nullptr;
}
