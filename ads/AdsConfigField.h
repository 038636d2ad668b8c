#pragma once
// The public fields of an ad-id data asset by name, so the text-asset loader can set them and
// the registry can describe them from one list.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/registry.h"

template <class T>
struct AdsConfigField {
  const char* name;
  std::variant<std::string T::*, int T::*> member;
};

// Exact, case-sensitive lookup; null when the asset has no such field.
template <class T>
const AdsConfigField<T>* FindAdsConfigField(std::span<const AdsConfigField<T>> fields,
                                            std::string_view name) {
  for (const auto& f : fields)
    if (name == f.name) return &f;
  return nullptr;
}

template <class T>
void DescribeAdsConfigFields(TypeInfo<T>& t, std::span<const AdsConfigField<T>> fields) {
  for (const auto& f : fields) std::visit([&](auto member) { t.field(f.name, member); }, f.member);
}
