#pragma once
// The registry of designer-placed types: fields (set from content), events (wired in content),
// bindable methods and properties (wiring targets, delayed calls by name).
//
//   void Level::Describe(TypeInfo<Level>& t) {
//     t.field("LevelReward", &Level::LevelReward)
//      .event("OnInit", &Level::OnInit)
//      .method<void()>("LevelComplete", &Level::LevelComplete)
//      .method<void(float)>("LevelComplete", &Level::LevelComplete);
//   }
//   REGISTER_TYPE(Level);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_codec_math.h"

class Component;
class EventBase;

struct MethodInfo {
  std::string name;
  ArgKind kind = ArgKind::None;
  std::type_index argType = typeid(void);
  std::function<void(Object&, const Arg&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::function<void(Object&, const nlohmann::json&, FieldContext&)> read;
  // Empty when the field's type has no writer: such a field is not copied or saved.
  std::function<void(const Object&, nlohmann::json&, WriteContext&)> write = {};
};

struct EventInfo {
  std::string name;
  std::function<EventBase&(Object&)> get;
};

struct TypeDescriptor {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // resolved at lookup: registration order is free
  std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
  bool isComponent = false;
  bool (*isInstance)(const Object&) =
      nullptr;  // dynamic test: the object is of this type or derived
  // Run-time subtype test between registered types: `b.catchesPointer(a.throwPointer)` is true
  // when a's type derives from b's (exception matching converts derived to base pointers).
  void (*throwPointer)() = nullptr;
  bool (*catchesPointer)(void (*)()) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<EventInfo> events;
  // Run after content set an object's fields, for what only the whole set can tell.
  std::vector<std::function<void(Object&, FieldContext&)>> checks;

  const FieldInfo* FindField(std::string_view field) const;
  const EventInfo* FindEvent(std::string_view event) const;
  // Exact overload by argument kind; ArgKind::None is the parameterless one.
  const MethodInfo* FindMethod(std::string_view method, ArgKind kind) const;
  const MethodInfo* FindAnyMethod(std::string_view method) const;
  bool IsA(const TypeDescriptor& other) const;
  const TypeDescriptor* base() const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeDescriptor& Add(std::string name, std::type_index type);
  const TypeDescriptor* Find(std::string_view name) const;
  const TypeDescriptor* Find(std::type_index type) const;
  // The descriptor of an object's dynamic type, or for an unregistered subclass the most derived
  // registered type it is an instance of; null when none matches.
  const TypeDescriptor* Of(const Object& o) const;

 private:
  std::vector<std::unique_ptr<TypeDescriptor>> m_types;
  std::unordered_map<std::string, TypeDescriptor*> m_byName;
  std::unordered_map<std::type_index, TypeDescriptor*> m_byType;
  mutable std::unordered_map<std::type_index, const TypeDescriptor*> m_nearest;
};

template <class T>
class TypeInfo {
 public:
  explicit TypeInfo(TypeDescriptor& d) : m_d(d) {}

  template <class M>
  TypeInfo& field(std::string name, M T::*member) {
    m_d.fields.push_back(
        {std::move(name), [member](Object& o, const nlohmann::json& j, FieldContext& ctx) {
           FieldCodec<M>::Read(static_cast<T&>(o).*member, j, ctx);
         }});
    if constexpr (WritableField<M>)
      m_d.fields.back().write = [member](const Object& o, nlohmann::json& j, WriteContext& ctx) {
        FieldCodec<M>::Write(static_cast<const T&>(o).*member, j, ctx);
      };
    return *this;
  }

  template <class E>
  TypeInfo& event(std::string name, E T::*member) {
    m_d.events.push_back({std::move(name), [member](Object& o) -> EventBase& {
                            return static_cast<T&>(o).*member;
                          }});
    return *this;
  }

  // A bindable method with no argument or one constant argument; register overloads one by one.
  template <class Sig, class C>
  TypeInfo& method(std::string name, Sig C::*fn) {
    static_assert(std::is_base_of_v<C, T>);
    AddMethod(std::move(name), fn, static_cast<Sig*>(nullptr));
    return *this;
  }

  // A property settable from wiring like a one-argument method.
  template <class G, class V, class C>
  TypeInfo& property(std::string name, G getter, void (C::*setter)(V)) {
    (void)getter;
    return method<void(V)>(std::move(name), setter);
  }

  // A check of the fields content set, run once they are all read; it reports through
  // FieldContext::Error, which names the file and the object.
  TypeInfo& check(void (T::*fn)(FieldContext&)) {
    m_d.checks.push_back([fn](Object& o, FieldContext& ctx) { (static_cast<T&>(o).*fn)(ctx); });
    return *this;
  }

  // Inherit the members registered for a base type.
  template <class B>
  TypeInfo& base() {
    static_assert(std::is_base_of_v<B, T>);
    m_d.baseType = typeid(B);
    return *this;
  }

 private:
  template <class Fn, class R>
  void AddMethod(std::string name, Fn fn, R (*)()) {
    m_d.methods.push_back({std::move(name), ArgKind::None, typeid(void),
                           [fn](Object& o, const Arg&) { (static_cast<T&>(o).*fn)(); }});
  }
  template <class Fn, class R, class P>
  void AddMethod(std::string name, Fn fn, R (*)(P)) {
    m_d.methods.push_back(
        {std::move(name), ArgTraits<P>::Kind(), typeid(std::remove_cvref_t<P>),
         [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(ArgTraits<P>::Convert(a)); }});
  }

  TypeDescriptor& m_d;
};

template <class T>
bool RegisterType(std::string name) {
  TypeDescriptor& d = TypeRegistry::Get().Add(std::move(name), typeid(T));
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    d.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
  d.isComponent = std::is_base_of_v<Component, T>;
  d.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
  d.throwPointer = [] { throw static_cast<T*>(nullptr); };
  d.catchesPointer = [](void (*thrower)()) {
    try {
      thrower();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  };
  if constexpr (requires(TypeInfo<T> & t) { T::Describe(t); }) {
    TypeInfo<T> info(d);
    T::Describe(info);
  }
  return true;
}

#define REGISTER_TYPE_NAMED(T, NAME) \
  [[maybe_unused]] static const bool registered_type_##NAME = ::RegisterType<T>(#NAME)
#define REGISTER_TYPE(T) REGISTER_TYPE_NAMED(T, T)
