/*
 * Backs the Singleton template with the parts that need no T: a readable type name and a set, kept
 * per World, of the types that have had an instance destroyed. OnDestroy adds to the set, and
 * Instance asks it before it finds or makes an object.
 */
#include "services/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <typeindex>

namespace {

struct QuittingTypes : WorldServiceOf<QuittingTypes> {
  explicit QuittingTypes(World&) {}
  std::set<std::type_index> types;
};

}  // namespace

std::string singleton_detail::FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; on failure the raw type name
  // is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

bool singleton_detail::IsQuitting(const std::type_info& type) {
  QuittingTypes* q = QuittingTypes::Existing();
  return q && q->types.contains(type);
}

void singleton_detail::SetQuitting(const std::type_info& type) {
  if (QuittingTypes* q = QuittingTypes::Current()) q->types.insert(type);
}
