#pragma once
// Reading designer values from content JSON into C++ fields, and writing them back.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

class GameObject;
class EventBase;

class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field reader needs from the loader: object and asset references, and error reports
// that name the file, the object and the key.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // "#id" names an object of the file being loaded.
  virtual GameObject* ResolveObject(std::string_view id) = 0;
  // A path under content/assets; loaded once and shared.
  virtual Object* ResolveAsset(std::string_view path) = 0;
  virtual void Error(const std::string& message) = 0;
  // Wires an event list held in a record, entries written as in a component's "events". Each
  // bad entry is its own content error starting with `label`; the others are still wired. Only
  // a scene has targets to wire to.
  virtual void WireEvent(EventBase& event, const nlohmann::json& entries,
                         const std::string& label) {
    (void)event;
    (void)entries;
    (void)label;
    throw FieldError("event lists can only be wired in a scene");
  }
};

// What a field writer needs from the content writer: how to name an object of the scene and an
// asset so that a FieldContext resolves the name back to the same target. A writer throws
// FieldError for a value it cannot name.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  // The id (without '#') the reader resolves to `go`; empty when it has none.
  virtual std::string ObjectId(const GameObject& go) = 0;
  // The id an object's own entry carries: ObjectId, unless names are only made when referenced.
  virtual std::string OwnId(const GameObject& go) { return ObjectId(go); }
  // The path (or other name) ResolveAsset returns `asset` for; empty when it has none.
  virtual std::string AssetName(const Object& asset) = 0;
  // An event list's persistent entries as wiring entries (scene writers know how).
  virtual nlohmann::json WriteEvent(const EventBase& event);
};

// Enumerations read by name (or by number); each enum used in content lists its names.
template <class E>
struct EnumNames;  // static constexpr std::pair<E, const char*> values[] = {...}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::values;
};

// An enum with its own operator| is a set of flags: any union of its values is one of them.
template <class E>
concept FlagEnum = NamedEnum<E> && requires(E a, E b) {
  { a | b } -> std::same_as<E>;
};

// Whether `number` is one of E's listed values (for flags, a union of them).
template <NamedEnum E>
bool IsEnumNumber(long long number) {
  using U = std::underlying_type_t<E>;
  if (!std::in_range<U>(number)) return false;
  const U raw = static_cast<U>(number);
  if constexpr (FlagEnum<E>) {
    U all = 0;
    for (const auto& [value, name] : EnumNames<E>::values) all |= static_cast<U>(value);
    return (raw & ~all) == 0;
  } else {
    for (const auto& [value, name] : EnumNames<E>::values)
      if (static_cast<U>(value) == raw) return true;
    return false;
  }
}

namespace field_codec_detail {
// A JSON number as a float or a double. One beyond the type's range is refused: it would
// otherwise become infinity (or undefined behaviour) without a word.
template <class F>
F ToFloating(const nlohmann::json& j) {
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
    throw FieldError("number " + j.dump() + " is out of range for a " +
                     (sizeof(F) == sizeof(float) ? "float" : "double"));
  return static_cast<F>(d);
}

// A float as the shortest decimal that reads back to the same float, so files stay readable.
inline nlohmann::json FloatJson(float f) {
  if (!std::isfinite(f)) throw FieldError("the number " + std::to_string(f) + " cannot be written");
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, f);
  if (ec != std::errc()) return static_cast<double>(f);
  return std::strtod(std::string(text, end).c_str(), nullptr);
}
}  // namespace field_codec_detail

template <class T, class = void>
struct FieldCodec;

// Types whose codec can write a value back; a field of another type is reported as not copyable.
template <class M>
concept WritableField = requires(const M& value, nlohmann::json& j, WriteContext& ctx) {
  FieldCodec<M>::Write(value, j, ctx);
};

// Plain records with `static void DescribeRecord(RecordInfo<T>&)` read member by member.
template <class T>
class RecordInfo {
 public:
  using Reader = std::function<void(T&, const nlohmann::json&, FieldContext&)>;
  // An event list's reader takes how error lines name the record ("" or "Row \"A\": ").
  using Wirer =
      std::function<void(T&, const nlohmann::json&, FieldContext&, const std::string& label)>;
  struct Member {
    Reader read;  // a plain field
    Wirer wire;   // an event list: wired after the plain fields, so the label can use them
  };

  template <class M>
  RecordInfo& field(std::string name, M T::*member);
  // An Event<...> member, wired from content like a component's event list.
  template <class E>
  RecordInfo& event(std::string name, E T::*member);
  // How error lines of the record's event lists name one record (from its plain fields).
  RecordInfo& label(std::function<std::string(const T&)> name) {
    labeler = std::move(name);
    return *this;
  }

  std::map<std::string, Member, std::less<>> readers;
  std::function<std::string(const T&)> labeler;
  // Empty for a member whose type cannot be written.
  std::map<std::string, std::function<void(const T&, nlohmann::json&, WriteContext&)>, std::less<>>
      writers;
};

template <class T>
template <class M>
RecordInfo<T>& RecordInfo<T>::field(std::string name, M T::*member) {
  if constexpr (WritableField<M>) {
    writers[name] = [member](const T& o, nlohmann::json& j, WriteContext& ctx) {
      FieldCodec<M>::Write(o.*member, j, ctx);
    };
  } else {
    writers[name] = nullptr;
  }
  readers[std::move(name)].read = [member](T& o, const nlohmann::json& j, FieldContext& ctx) {
    FieldCodec<M>::Read(o.*member, j, ctx);
  };
  return *this;
}

template <class T>
template <class E>
RecordInfo<T>& RecordInfo<T>::event(std::string name, E T::*member) {
  static_assert(std::is_base_of_v<EventBase, E>, "an event member is an Event<...>");
  std::string key = name;
  writers[name] = [member](const T& o, nlohmann::json& j, WriteContext& ctx) {
    j = ctx.WriteEvent(o.*member);
  };
  readers[std::move(name)].wire = [member, key](T& o, const nlohmann::json& j, FieldContext& ctx,
                                                const std::string& label) {
    ctx.WireEvent(o.*member, j, label + "event \"" + key + "\"");
  };
  return *this;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void Read(T& out, const nlohmann::json& j, FieldContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) throw FieldError("expected a bool");
      out = j.get<bool>();
    } else {
      if (!j.is_number()) throw FieldError("expected a number");
      if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) throw FieldError("expected an integer");
        bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                        : j.get<std::int64_t>() >=
                                  static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                              (std::is_unsigned_v<T> ||
                               j.get<std::int64_t>() <=
                                   static_cast<std::int64_t>(std::numeric_limits<T>::max()));
        if (!fits) throw FieldError("integer out of range");
        out = j.get<T>();
      } else {
        out = field_codec_detail::ToFloating<T>(j);
      }
    }
  }
  static void Write(const T& in, nlohmann::json& j, WriteContext&) {
    if constexpr (std::is_same_v<T, float>)
      j = field_codec_detail::FloatJson(in);
    else if constexpr (std::is_floating_point_v<T>)
      j = std::isfinite(in)
              ? nlohmann::json(in)
              : throw FieldError("the number " + std::to_string(in) + " cannot be written");
    else
      j = in;
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) throw FieldError("expected a string");
    out = j.get<std::string>();
  }
  static void Write(const std::string& in, nlohmann::json& j, WriteContext&) { j = in; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_number_integer()) {
      std::underlying_type_t<E> raw{};
      FieldCodec<std::underlying_type_t<E>>::Read(raw, j, ctx);
      if constexpr (NamedEnum<E>) {
        if (!IsEnumNumber<E>(static_cast<long long>(raw)))
          throw FieldError("number " + j.dump() + " is not a value of the enum");
      }
      out = static_cast<E>(raw);
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        for (const auto& [value, name] : EnumNames<E>::values)
          if (j.get<std::string>() == name) {
            out = value;
            return;
          }
        throw FieldError("unknown enum value \"" + j.get<std::string>() + "\"");
      }
    }
    throw FieldError("expected an enum value");
  }
  // By name where the value has one (a union of flags has none), else by number.
  static void Write(const E& in, nlohmann::json& j, WriteContext&) {
    if constexpr (NamedEnum<E>) {
      for (const auto& [value, name] : EnumNames<E>::values)
        if (value == in) {
          j = name;
          return;
        }
    }
    j = static_cast<std::underlying_type_t<E>>(in);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array");
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], ctx);
  }
  static void Write(const std::vector<T>& in, nlohmann::json& j,
                    WriteContext& ctx) requires WritableField<T> {
    j = nlohmann::json::array();
    for (std::size_t i = 0; i < in.size(); ++i) {
      nlohmann::json item;
      try {
        FieldCodec<T>::Write(in[i], item, ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
      j.push_back(std::move(item));
    }
  }
};

// Ref fields: "#id" for an object of the scene (its component of the field's type), or an
// asset path for a data asset.
Object* ResolveReference(const nlohmann::json& j, FieldContext& ctx, Object* (*cast)(Object*),
                         bool wantsGameObject);
// The reference written back: null, "#id" of the object (a component's object), or the asset's
// name. A component reference reads back as the first component of the field's type there, so
// one to a later component of that type cannot be written. `cast` tests the field's type.
nlohmann::json WriteReference(const Object* target, WriteContext& ctx,
                              Object* (*cast)(Object*) = nullptr);

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const nlohmann::json& j, FieldContext& ctx) {
    Object* o = ResolveReference(
        j, ctx, [](Object* c) -> Object* { return dynamic_cast<T*>(c) ? c : nullptr; },
        std::is_same_v<T, GameObject>);
    out = Ref<T>(o ? dynamic_cast<T*>(o) : nullptr);
  }
  static void Write(const Ref<T>& in, nlohmann::json& j, WriteContext& ctx) {
    j = WriteReference(in.get(), ctx,
                       [](Object* c) -> Object* { return dynamic_cast<T*>(c) ? c : nullptr; });
  }
};

template <class T>
concept DescribedRecord = requires(RecordInfo<T>& r) {
  T::DescribeRecord(r);
};

template <DescribedRecord T>
struct FieldCodec<T> {
  static void Read(T& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) throw FieldError("expected an object");
    static const RecordInfo<T> info = [] {
      RecordInfo<T> r;
      T::DescribeRecord(r);
      return r;
    }();
    std::string label;
    for (const bool events : {false, true}) {
      if (events && info.labeler) label = info.labeler(out) + ": ";
      for (const auto& [key, value] : j.items()) {
        auto it = info.readers.find(key);
        if (it == info.readers.end()) throw FieldError("unknown field \"" + key + "\"");
        if (static_cast<bool>(it->second.wire) != events) continue;
        try {
          if (events)
            it->second.wire(out, value, ctx, label);
          else
            it->second.read(out, value, ctx);
        } catch (const FieldError& e) {
          throw FieldError(key + ": " + e.what());
        }
      }
    }
  }
  static const RecordInfo<T>& Info() {
    static const RecordInfo<T> info = [] {
      RecordInfo<T> r;
      T::DescribeRecord(r);
      return r;
    }();
    return info;
  }
  static void Write(const T& in, nlohmann::json& j, WriteContext& ctx) {
    j = nlohmann::json::object();
    for (const auto& [key, writer] : Info().writers) {
      if (!writer) throw FieldError(key + ": its type cannot be written");
      try {
        writer(in, j[key], ctx);
      } catch (const FieldError& e) {
        throw FieldError(key + ": " + e.what());
      }
    }
  }
};
