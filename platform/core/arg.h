/*
 * Carries a value whose kind is known only at run time to a typed method parameter. ToArg packs a
 * C++ value into an Arg, Kind tells which alternative a parameter type needs, and Convert unpacks
 * it. Convert does no check of its own, so the argument's kind must already equal Kind().
 */
#pragma once
// Constant arguments of scene wiring and their conversion to C++ parameter types.
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/object.h"
#include "platform/core/ref.h"

// Same order as the alternatives of Arg, because KindOf casts the variant index straight to this
// enum: an Arg holding 2.5f has index 3, which is Float.
enum class ArgKind { None, Bool, Int, Float, String, Object };

using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

inline ArgKind KindOf(const Arg& a) {
  return static_cast<ArgKind>(a.index());
}
const char* ArgKindName(ArgKind kind);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

// How a parameter type of a bindable method takes a constant argument.
template <class P>
struct ArgTraits {
  using Plain = std::remove_cvref_t<P>;
  // Enums travel as Int; whatever matches no earlier case, pointers and Ref included, reports
  // Object.
  static constexpr ArgKind Kind() {
    if constexpr (std::is_same_v<Plain, bool>)
      return ArgKind::Bool;
    else if constexpr (std::is_same_v<Plain, int> || std::is_enum_v<Plain>)
      return ArgKind::Int;
    else if constexpr (std::is_same_v<Plain, float>)
      return ArgKind::Float;
    else if constexpr (std::is_same_v<Plain, std::string>)
      return ArgKind::String;
    else
      return ArgKind::Object;
  }
  // std::get throws std::bad_variant_access when another kind is held; an int is not widened to
  // float here.
  static Plain Convert(const Arg& a) {
    if constexpr (std::is_same_v<Plain, bool>) {
      return std::get<bool>(a);
    } else if constexpr (std::is_same_v<Plain, int>) {
      return std::get<int>(a);
    } else if constexpr (std::is_enum_v<Plain>) {
      return static_cast<Plain>(std::get<int>(a));
    } else if constexpr (std::is_same_v<Plain, float>) {
      return std::get<float>(a);
    } else if constexpr (std::is_same_v<Plain, std::string>) {
      return std::get<std::string>(a);
    } else if constexpr (std::is_pointer_v<Plain>) {
      using Target = std::remove_pointer_t<Plain>;
      return ObjectAs<Target>(std::get<Ref<Object>>(a).get());
    } else if constexpr (IsRef<Plain>::value) {
      return Plain(ObjectAs<typename IsRef<Plain>::Target>(std::get<Ref<Object>>(a).get()));
    } else {
      static_assert(std::is_pointer_v<Plain>, "unsupported bindable parameter type");
    }
  }

  template <class Target>
  static Target* ObjectAs(Object* o);
};

// An object argument names a game object; a component parameter takes that object's component.
Object* ComponentOfObject(Object* gameObjectOrOther, Object* (*cast)(Object*));

template <class P>
template <class Target>
Target* ArgTraits<P>::ObjectAs(Object* o) {
  if (!o) return nullptr;
  // A direct match wins. Otherwise a component parameter given a game object gets that object's
  // first live match, or null when there is none.
  if (auto* t = dynamic_cast<Target*>(o)) return t;
  Object* found = ComponentOfObject(
      o, [](Object* c) -> Object* { return dynamic_cast<Target*>(c) ? c : nullptr; });
  return found ? dynamic_cast<Target*>(found) : nullptr;
}

// Types with no alternative give an empty Arg, whose kind is None.
template <class A>
Arg ToArg(const A& value) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> ||
                std::is_same_v<Plain, float> || std::is_same_v<Plain, std::string>)
    return Arg(value);
  else if constexpr (std::is_enum_v<Plain>)
    return Arg(static_cast<int>(value));
  else if constexpr (std::is_pointer_v<Plain> &&
                     std::is_base_of_v<Object, std::remove_pointer_t<Plain>>)
    return Arg(Ref<Object>(value));
  else
    return Arg();
}
