/*
 * Gives argument kinds printable names and finds which part of a game object fits a wanted type.
 */
#include "platform/core/arg.h"

#include "platform/core/game_object.h"

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object";
  }
  return "?";
}

Object* ComponentOfObject(Object* o, Object* (*cast)(Object*)) {
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  }
  if (!go) return nullptr;
  if (cast(go)) return go;
  // The first live match in component order wins, so later components of the same type are never
  // picked.
  for (const auto& c : go->components())
    if (c->IsAlive() && cast(c.get())) return c.get();
  return nullptr;
}
