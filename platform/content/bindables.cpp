/*
 * Registers the methods that wiring can call on any GameObject or Behaviour, and looks methods up
 * by name. Both lookups try the target's own type first and then, for a Behaviour, the shared
 * "Behaviour" descriptor, so a component type needn't register enabled itself.
 */
#include "platform/content/bindables.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace {

bool RegisterBuiltInBindables() {
  TypeRegistry& registry = TypeRegistry::Get();
  // Each type is added just when its name is still free, so an existing registration is kept.
  if (!registry.Find("GameObject")) {
    TypeInfo<GameObject> t(registry.Add("GameObject", typeid(GameObject)));
    t.method<void(bool)>("SetActive", &GameObject::SetActive);
  }
  if (!registry.Find("Behaviour")) {
    TypeDescriptor& d = registry.Add("Behaviour", typeid(Behaviour));
    d.isComponent = true;  // no create: nobody places a bare Behaviour
    TypeInfo<Behaviour> t(d);
    t.method<void(bool)>("enabled", &Behaviour::enabled);
  }
  return true;
}
// Initialising this constant is what runs the registration; its value isn't read.
[[maybe_unused]] const bool g_registered = RegisterBuiltInBindables();

const TypeDescriptor* BehaviourDescriptor() {
  return TypeRegistry::Get().Find(std::type_index(typeid(Behaviour)));
}

}  // namespace

const MethodInfo* FindBindableMethod(const Object& target, std::string_view name, ArgKind kind) {
  if (const TypeDescriptor* own = TypeRegistry::Get().Of(target))
    if (const MethodInfo* m = own->FindMethod(name, kind)) return m;
  // Also reached when the target's own type is registered but has no match for this name and kind.
  if (dynamic_cast<const Behaviour*>(&target))
    if (const TypeDescriptor* behaviour = BehaviourDescriptor())
      return behaviour->FindMethod(name, kind);
  return nullptr;
}

// Searches in the same order as FindBindableMethod but ignores the argument kind. True here with a
// null result there means the name exists with another kind of argument.
bool HasBindableMethod(const Object& target, std::string_view name) {
  if (const TypeDescriptor* own = TypeRegistry::Get().Of(target))
    if (own->FindAnyMethod(name)) return true;
  if (dynamic_cast<const Behaviour*>(&target))
    if (const TypeDescriptor* behaviour = BehaviourDescriptor())
      return behaviour->FindAnyMethod(name) != nullptr;
  return false;
}
