/*
 * Translates between the JSON lists that wire events and the persistent calls stored on an event.
 * When reading, WireEvents picks the event by name, WireEventList goes through its entries, and
 * WireEntry finds the target, the method and the constant argument before adding the call. When
 * writing, WriteEventEntries produces the same form from the stored calls. Both directions must
 * agree on how components are counted and how strings are told from ids. Reading failures travel
 * as WiringError and become one report per entry; writing failures are thrown to the caller as
 * FieldError.
 */
#include "platform/content/scene_wiring.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/content/bindables.h"
#include "platform/content/content_enums.h"
#include "platform/content/content_errors.h"
#include "platform/content/content_json.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace {

// A wiring entry that cannot be wired; the message completes the entry's prefix.
struct WiringError {
  std::string message;
};

// A constant argument as written, with the kinds it may take in order of preference.
struct Constant {
  struct Option {
    ArgKind kind;
    Arg value;
  };
  std::vector<Option> options;
  std::optional<nlohmann::json> enumName;  // {"enum": "FadeIn"}: resolved once the method is known
};

std::string_view StripHash(std::string_view id) {
  return id.starts_with('#') ? id.substr(1) : id;
}

// Throws rather than returning null, so callers can use the result at once. `key` only appears in
// the message.
GameObject& FindObject(const nlohmann::json& value, FieldContext& objects, const char* key) {
  if (!value.is_string())
    throw WiringError{"key \"" + std::string(key) + "\": expected an object id \"#id\""};
  std::string id(StripHash(value.get<std::string>()));
  GameObject* go = objects.ResolveObject(id);
  if (!go) throw WiringError{"key \"" + std::string(key) + "\": unknown object \"#" + id + "\""};
  return *go;
}

// Behaviour is tested with a C++ cast, so a behaviour whose own type has no descriptor still
// matches. Other types are compared through descriptors, where a derived type matches its base and
// an unregistered one matches nothing.
bool Matches(const Object& component, const TypeDescriptor& wanted) {
  if (wanted.type == typeid(Behaviour)) return dynamic_cast<const Behaviour*>(&component);
  const TypeDescriptor* own = TypeRegistry::Get().Of(component);
  return own && own->IsA(wanted);
}

int ReadIndex(const nlohmann::json& entry) {
  auto index = entry.find("index");
  if (index == entry.end()) return 0;
  // The range is checked as long long before narrowing to int. An unsigned value too large for
  // long long turns negative in that conversion and is refused as well.
  if (!index->is_number_integer() || index->get<long long>() < 0 ||
      index->get<long long>() > std::numeric_limits<int>::max())
    throw WiringError{"key \"index\": expected an index 0 or more"};
  return index->get<int>();
}

// The target of a call: the object itself for "GameObject", else its index-th component of the
// named type (derived types count).
Object& FindTarget(GameObject& go, const std::string& typeName, int index) {
  if (typeName == "GameObject") {
    if (index != 0) throw WiringError{"key \"index\": an object has one GameObject"};
    return go;
  }
  const TypeDescriptor* wanted = TypeRegistry::Get().Find(typeName);
  if (!wanted || !wanted->isComponent)
    throw WiringError{"key \"component\": unknown component type \"" + typeName + "\""};
  int seen = 0;
  // The counter moves only on live matching components. With components Door, Light, Door, asking
  // for Door with index 1 skips the first Door, ignores Light and returns the third component.
  for (const auto& c : go.components())
    if (c->IsAlive() && Matches(*c, *wanted) && seen++ == index) return *c;
  std::string which = typeName + (index == 0 ? "" : " [" + std::to_string(index) + "]");
  throw WiringError{"key \"component\": object \"" + go.name + "\" has no " + which};
}

float ReadFloat(const nlohmann::json& arg) {
  try {
    return field_codec_detail::ToFloating<float>(arg);
  } catch (const FieldError& error) {
    throw WiringError{"key \"arg\": " + std::string(error.what())};
  }
}

// Expects an integer. Unsigned values are tested in their own type, since 18446744073709551615
// read as long long would become -1 and seem to fit.
bool FitsInt(const nlohmann::json& number) {
  return number.is_number_unsigned() ? std::in_range<int>(number.get<unsigned long long>())
                                     : std::in_range<int>(number.get<long long>());
}

// Collects the argument kinds a JSON value can stand for, best first; WireEntry takes the first
// one the method accepts. Forms that match no branch add no option and end in the error at the
// bottom.
Constant ReadConstant(const nlohmann::json& arg, FieldContext& objects) {
  Constant c;
  auto add = [&](ArgKind kind, Arg value) { c.options.push_back({kind, std::move(value)}); };
  if (arg.is_boolean()) {
    add(ArgKind::Bool, arg.get<bool>());
  } else if (arg.is_number_integer()) {
    // 2 offers Int and then Float, while 3000000000 does not fit an int and offers only Float.
    if (FitsInt(arg)) add(ArgKind::Int, arg.get<int>());
    add(ArgKind::Float, ReadFloat(arg));  // 2 also reaches a float-only method
  } else if (arg.is_number_float()) {
    add(ArgKind::Float, ReadFloat(arg));
  } else if (arg.is_null()) {
    // Null is an object argument that refers to nothing, which differs from leaving "arg" out.
    add(ArgKind::Object, Ref<Object>());
  } else if (arg.is_string()) {
    const std::string& s = arg.get_ref<const std::string&>();
    // A leading '#' always means an object id. Text that really starts with it has to be written
    // as {"string": "#1"}.
    if (s.starts_with('#'))
      add(ArgKind::Object, Ref<Object>(&FindObject(arg, objects, "arg")));
    else
      add(ArgKind::String, s);
  } else if (arg.is_object() && arg.size() >= 1) {
    if (auto v = arg.find("string"); v != arg.end() && arg.size() == 1 && v->is_string()) {
      add(ArgKind::String, v->get<std::string>());
    } else if (auto e = arg.find("enum"); e != arg.end() && arg.size() == 1) {
      if (!e->is_string() && !e->is_number_integer())
        throw WiringError{"key \"arg\": expected {\"enum\": \"Name\"} or {\"enum\": number}"};
      if (e->is_number_integer() && !FitsInt(*e))
        throw WiringError{"key \"arg\": enum number " + e->dump() + " is out of range"};
      c.enumName = *e;
      // For a name, 0 only holds the place: ResolveEnum overwrites it or throws before the call is
      // stored.
      add(ArgKind::Int, e->is_number_integer() ? e->get<int>() : 0);
    } else if (auto a = arg.find("asset"); a != arg.end() && arg.size() == 1 && a->is_string()) {
      try {
        add(ArgKind::Object, Ref<Object>(objects.ResolveAsset(a->get<std::string>())));
      } catch (const FieldError& error) {
        throw WiringError{"key \"arg\": " + std::string(error.what())};
      }
    } else if (auto o = arg.find("object"); o != arg.end()) {
      // Unknown keys are refused here so that a misspelt "component" does not silently pass the
      // object itself.
      for (const auto& [key, value] : arg.items())
        if (key != "object" && key != "component" && key != "index")
          throw WiringError{"key \"arg\": unknown key \"" + key + "\""};
      GameObject& go = FindObject(*o, objects, "arg");
      Object* target = &go;
      if (auto type = arg.find("component"); type != arg.end()) {
        if (!type->is_string()) throw WiringError{"key \"arg\": \"component\" must be a string"};
        // Uses the same lookup as the call's target, so "GameObject" and "index" mean the same in
        // both places.
        target = &FindTarget(go, type->get<std::string>(), ReadIndex(arg));
      }
      add(ArgKind::Object, Ref<Object>(target));
    }
  }
  if (c.options.empty())
    throw WiringError{
        "key \"arg\": expected a bool, a number, a string, \"#id\", null, "
        "{\"enum\": ...}, {\"asset\": path}, {\"object\": \"#id\"} or "
        "{\"string\": ...}"};
  return c;
}

// An enum argument, by name or by number, against the names the parameter's type registered. A
// plain number given to an enum parameter is checked too.
void ResolveEnum(Constant::Option& option, const MethodInfo& method,
                 const std::optional<nlohmann::json>& enumName) {
  if (!std::holds_alternative<int>(option.value)) return;  // not a constant number
  const ContentEnums::Entry* entry = ContentEnums::Find(method.argType);
  if (!enumName || !enumName->is_string()) {
    if (entry && !entry->isValue(std::get<int>(option.value)))
      throw WiringError{"key \"arg\": number " + std::to_string(std::get<int>(option.value)) +
                        " is not a value of the parameter's enum"};
    return;
  }
  if (!entry)
    throw WiringError{"key \"arg\": the parameter of \"" + method.name +
                      "\" has no registered enum names; write the value's number"};
  for (const auto& [text, value] : entry->names)
    if (text == enumName->get<std::string>()) {
      option.value = value;
      return;
    }
  throw WiringError{"key \"arg\": unknown enum value \"" + enumName->get<std::string>() + "\""};
}

// Everything is checked before AddPersistent at the end, so an entry that throws leaves the event
// as it was.
void WireEntry(EventBase& event, const nlohmann::json& entry, FieldContext& objects) {
  if (!entry.is_object()) throw WiringError{"expected an object, got " + JsonKindName(entry)};
  for (const auto& [key, value] : entry.items())
    if (key != "target" && key != "component" && key != "index" && key != "method" &&
        key != "arg" && key != "dynamic")
      throw WiringError{"unknown key \"" + key + "\""};
  auto target = entry.find("target");
  if (target == entry.end()) throw WiringError{"key \"target\": missing"};
  GameObject& go = FindObject(*target, objects, "target");
  auto typeName = entry.find("component");
  if (typeName == entry.end() || !typeName->is_string())
    throw WiringError{"key \"component\": expected a component type name or \"GameObject\""};
  Object& callee = FindTarget(go, typeName->get<std::string>(), ReadIndex(entry));
  auto methodName = entry.find("method");
  if (methodName == entry.end() || !methodName->is_string())
    throw WiringError{"key \"method\": expected a method name"};
  const std::string& method = methodName->get_ref<const std::string&>();
  // Checked by name alone first, so a misspelt method is reported differently from one that exists
  // but does not take the given argument.
  if (!HasBindableMethod(callee, method))
    throw WiringError{"key \"method\": unknown method \"" + method + "\" of " +
                      typeName->get<std::string>()};

  bool dynamic = false;
  if (auto d = entry.find("dynamic"); d != entry.end()) {
    if (!d->is_boolean()) throw WiringError{"key \"dynamic\": expected a bool"};
    dynamic = d->get<bool>();
  }
  auto arg = entry.find("arg");
  Constant constant;
  if (dynamic) {
    if (arg != entry.end()) throw WiringError{"key \"arg\": a dynamic entry takes no constant"};
    if (event.DynamicKind() == ArgKind::None)
      throw WiringError{"key \"dynamic\": the event has no argument to pass"};
    // The stored argument stays empty, since the event passes its own value; the kind is still
    // needed to pick the matching method.
    constant.options.push_back({event.DynamicKind(), Arg()});
  } else if (arg == entry.end()) {
    // No "arg" selects the form of the method without a parameter.
    constant.options.push_back({ArgKind::None, Arg()});
  } else {
    constant = ReadConstant(*arg, objects);
  }

  // The first kind with a matching method decides. For the constant 2, a method taking an int is
  // preferred and one taking a float is used only if there is none. An enum error in the chosen
  // method is final; the remaining kinds are not tried.
  for (Constant::Option& option : constant.options) {
    const MethodInfo* info = FindBindableMethod(callee, method, option.kind);
    if (!info) continue;
    ResolveEnum(option, *info, constant.enumName);
    event.AddPersistent(Ref<Object>(&callee), info, option.value, dynamic);
    return;
  }
  // The list is not empty here: each branch above adds an option, and ReadConstant throws when it
  // has none. The preferred kind is the one named in the message.
  ArgKind wanted = constant.options.front().kind;
  throw WiringError{"key \"method\": \"" + method + "\" of " + typeName->get<std::string>() +
                    (wanted == ArgKind::None
                         ? " needs an argument"
                         : " takes no " + std::string(ArgKindName(wanted)) + " argument")};
}

}  // namespace

// `type` must describe `component`, as the event's getter is applied to it. An unknown event name
// is reported and the other events are still wired.
void WireEvents(Component& component, const TypeDescriptor& type, const nlohmann::json& events,
                FieldContext& objects, const std::string& prefix) {
  if (!events.is_object()) {
    ReportContentError(prefix + "key \"events\": expected an object of event lists");
    return;
  }
  for (const auto& [name, entries] : events.items()) {
    const std::string at = prefix + "event \"" + name + "\"";
    const EventInfo* info = type.FindEvent(name);
    if (!info) {
      ReportContentError(at + ": unknown event of " + type.name);
      continue;
    }
    WireEventList(info->get(component), entries, objects, at);
  }
}

void WireEventList(EventBase& event, const nlohmann::json& entries, FieldContext& objects,
                   const std::string& at) {
  if (!entries.is_array()) {
    ReportContentError(at + ": expected a list of entries");
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Each entry has its own try, so a bad one is reported with its position and those after it
    // are still wired, in file order.
    try {
      WireEntry(event, entries[i], objects);
    } catch (const WiringError& e) {
      ReportContentError(at + " [" + std::to_string(i) + "]: " + e.message);
    }
  }
}

namespace {

// Throws FieldError, not WiringError, because the writing side is called from code that catches
// FieldError for each field or event.
nlohmann::json ObjectName(const GameObject& go, WriteContext& names) {
  std::string id = names.ObjectId(go);
  if (id.empty()) throw FieldError("the object \"" + go.name + "\" has no id to be named by");
  return "#" + id;
}

// The type name and index FindTarget reads back to `component`.
std::pair<std::string, int> ComponentName(const Component& component) {
  const TypeDescriptor* type = TypeRegistry::Get().Of(component);
  if (!type)
    throw FieldError("the " + TypeNameOf(component) + " it calls is not a registered type");
  int index = 0;
  for (const auto& c : component.gameObject().components()) {
    if (c.get() == &component) break;
    if (c->IsAlive() && Matches(*c, *type)) ++index;
  }
  return {type->name, index};
}

nlohmann::json WriteConstant(const Arg& arg, WriteContext& names) {
  switch (KindOf(arg)) {
    case ArgKind::None:
      return nullptr;
    case ArgKind::Bool:
      return std::get<bool>(arg);
    case ArgKind::Int:
      return std::get<int>(arg);
    case ArgKind::Float:
      return field_codec_detail::FloatJson(std::get<float>(arg));
    case ArgKind::String: {
      const std::string& s = std::get<std::string>(arg);
      // Wrapped so that ReadConstant takes "#1" as text and not as an object id; other strings are
      // written bare.
      return s.starts_with('#') ? nlohmann::json{{"string", s}} : nlohmann::json(s);
    }
    case ArgKind::Object:
      break;
  }
  const Object* target = std::get<Ref<Object>>(arg).get();
  // A reference that is empty or whose object is gone is written as null, which reads back as an
  // empty object reference.
  if (!target) return nullptr;
  if (const auto* go = dynamic_cast<const GameObject*>(target)) return ObjectName(*go, names);
  if (const auto* c = dynamic_cast<const Component*>(target)) {
    auto [type, index] = ComponentName(*c);
    nlohmann::json out{{"object", ObjectName(c->gameObject(), names)}, {"component", type}};
    // Index 0 is left out because ReadIndex gives 0 when the key is missing.
    if (index != 0) out["index"] = index;
    return out;
  }
  return {{"asset", WriteReference(target, names)}};
}

}  // namespace

// An entry that cannot be named throws out of the whole function, so the caller gets either the
// complete list or an error, not a part of it.
nlohmann::json WriteEventEntries(const EventBase& event, WriteContext& names) {
  nlohmann::json out = nlohmann::json::array();
  for (const EventBase::Persistent& p : event.PersistentEntries()) {
    const Object* target = p.target.get();
    // Calls whose target is gone or that have no method are skipped without an error. If none
    // remain the array is empty, and the object writer leaves the event out.
    if (!target || !p.method) continue;
    nlohmann::json entry;
    if (const auto* go = dynamic_cast<const GameObject*>(target)) {
      entry["target"] = ObjectName(*go, names);
      entry["component"] = "GameObject";
    } else if (const auto* c = dynamic_cast<const Component*>(target)) {
      auto [type, index] = ComponentName(*c);
      entry["target"] = ObjectName(c->gameObject(), names);
      entry["component"] = type;
      if (index != 0) entry["index"] = index;
    } else {
      throw FieldError("an entry calls the " + TypeNameOf(*target) + ", which is not in a scene");
    }
    entry["method"] = p.method->name;
    // "dynamic" and "arg" exclude each other, as WireEntry refuses an entry with both. A call
    // without an argument gets neither key, because a null "arg" would be read as an object
    // argument.
    if (p.dynamic)
      entry["dynamic"] = true;
    else if (KindOf(p.argument) != ArgKind::None)
      entry["arg"] = WriteConstant(p.argument, names);
    out.push_back(std::move(entry));
  }
  return out;
}
