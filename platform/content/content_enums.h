#pragma once
// Names of enumerations for wiring constants written {"enum": "FadeIn"}. A bindable method that
// takes an enum is registered as taking an int; the loader finds the names here, by the
// parameter's type. An enum with EnumNames<E> lists them once:  REGISTER_ENUM_NAMES(Fade);
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"

namespace ContentEnums {
using Names = std::vector<std::pair<std::string, int>>;
struct Entry {
  Names names;
  bool (*isValue)(long long number);  // a listed value, or for flags a union of them
};
void Add(std::type_index type, Entry entry);
// Null when the type registered no names.
const Entry* Find(std::type_index type);
}  // namespace ContentEnums

template <NamedEnum E>
bool RegisterEnumNames() {
  ContentEnums::Names names;
  for (const auto& [value, name] : EnumNames<E>::values)
    names.emplace_back(name, static_cast<int>(value));
  ContentEnums::Add(typeid(E), {std::move(names), &IsEnumNumber<E>});
  return true;
}

#define QV_ENUM_NAMES_JOIN2(a, b) a##b
#define QV_ENUM_NAMES_JOIN(a, b) QV_ENUM_NAMES_JOIN2(a, b)
#define REGISTER_ENUM_NAMES(E)                                                              \
  [[maybe_unused]] static const bool QV_ENUM_NAMES_JOIN(registered_enum_names_, __LINE__) = \
      ::RegisterEnumNames<E>()
