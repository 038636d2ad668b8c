/*
 * Keeps the table of registered types, answers lookups by name, by C++ type and by live object,
 * and turns object references into JSON strings and back. Add stores the descriptors; the two maps
 * and the nearest-type cache only point at them. Member lookups start at the derived type and
 * follow base(), which asks the registry again at each level. ResolveReference and WriteReference
 * are counterparts and must agree on the "#id" form.
 */
#include "platform/core/registry.h"

#include "platform/core/game_object.h"

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeDescriptor& TypeRegistry::Add(std::string name, std::type_index type) {
  auto d = std::make_unique<TypeDescriptor>();
  d->name = name;
  d->type = type;
  // The heap descriptor keeps its address while m_types grows, so the maps and callers can hold
  // raw pointers. A repeated name or type redirects that lookup to the newer descriptor, but the
  // older one stays in m_types.
  TypeDescriptor* raw = d.get();
  m_types.push_back(std::move(d));
  m_byName[name] = raw;
  m_byType[type] = raw;
  return *raw;
}

const TypeDescriptor* TypeRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

const TypeDescriptor* TypeRegistry::Find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

const TypeDescriptor* TypeRegistry::Of(const Object& o) const {
  std::type_index type(typeid(o));
  if (const TypeDescriptor* exact = Find(type)) return exact;
  auto cached = m_nearest.find(type);
  if (cached != m_nearest.end()) return cached->second;
  // The most derived registered type the object is an instance of.
  const TypeDescriptor* best = nullptr;
  for (const auto& d : m_types) {
    if (!d->isInstance || !d->isInstance(o)) continue;
    // Replaces best only when d derives from it. With B deriving from A, the order A, B moves from
    // A to B, and the order B, A stays at B, because a B* handler does not catch an A*.
    if (!best || best->catchesPointer(d->throwPointer)) best = d.get();
  }
  // A null result is cached too, so an object type that matches nothing is scanned once.
  m_nearest[type] = best;
  return best;
}

const TypeDescriptor* TypeDescriptor::base() const {
  return baseType == typeid(void) ? nullptr : TypeRegistry::Get().Find(baseType);
}

const FieldInfo* TypeDescriptor::FindField(std::string_view field) const {
  for (const TypeDescriptor* d = this; d; d = d->base())
    for (const FieldInfo& f : d->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const EventInfo* TypeDescriptor::FindEvent(std::string_view event) const {
  for (const TypeDescriptor* d = this; d; d = d->base())
    for (const EventInfo& e : d->events)
      if (e.name == event) return &e;
  return nullptr;
}

// A level that has the name with another kind does not end the search, so a base overload of the
// right kind is still found.
const MethodInfo* TypeDescriptor::FindMethod(std::string_view method, ArgKind kind) const {
  for (const TypeDescriptor* d = this; d; d = d->base())
    for (const MethodInfo& m : d->methods)
      if (m.name == method && m.kind == kind) return &m;
  return nullptr;
}

const MethodInfo* TypeDescriptor::FindAnyMethod(std::string_view method) const {
  for (const TypeDescriptor* d = this; d; d = d->base())
    for (const MethodInfo& m : d->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeDescriptor::IsA(const TypeDescriptor& other) const {
  for (const TypeDescriptor* d = this; d; d = d->base())
    if (d == &other) return true;
  return false;
}

Object* ResolveReference(const nlohmann::json& j, FieldContext& ctx, Object* (*cast)(Object*),
                         bool wantsGameObject) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw FieldError("expected a reference string");
  std::string s = j.get<std::string>();
  if (s.empty()) return nullptr;
  if (s[0] == '#') {
    GameObject* go = ctx.ResolveObject(std::string_view(s).substr(1));
    if (!go) throw FieldError("unknown object \"" + s + "\"");
    if (wantsGameObject) return go;
    for (const auto& c : go->components())
      if (c->IsAlive() && cast(c.get())) return c.get();
    throw FieldError("object \"" + s + "\" has no component of the field's type");
  }
  Object* asset = ctx.ResolveAsset(s);
  if (!asset) throw FieldError("unknown asset \"" + s + "\"");
  if (!cast(asset)) throw FieldError("asset \"" + s + "\" is not of the field's type");
  return asset;
}

nlohmann::json WriteReference(const Object* target, WriteContext& ctx, Object* (*cast)(Object*)) {
  if (!target) return nullptr;
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  if (const auto* c = dynamic_cast<const Component*>(target)) {
    go = &c->gameObject();
    if (cast)
      for (const auto& other : go->components())
        if (other->IsAlive() && cast(other.get())) {
          // Reading "#id" takes the first live component that cast accepts, so the target must be
          // that one. If it is the second of two matches, the first is met here and the write is
          // refused, since it would read back as the wrong component.
          if (other.get() == c) break;
          throw FieldError("it holds a later one of several components of its type on \"" +
                           go->name + "\", which \"#id\" cannot name");
        }
  }
  if (go) {
    std::string id = ctx.ObjectId(*go);
    if (id.empty()) throw FieldError("the object \"" + go->name + "\" has no id to be named by");
    return "#" + id;
  }
  std::string name = ctx.AssetName(*target);
  if (name.empty())
    throw FieldError("the " + TypeNameOf(*target) + " it holds is not a content asset");
  return name;
}

nlohmann::json WriteContext::WriteEvent(const EventBase&) {
  throw FieldError("an event list cannot be written here");
}
