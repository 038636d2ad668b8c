/*
 * Gives objects rising instance ids and a shared life flag, cleared on destruction, and makes type
 * names readable.
 */
#include "platform/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_life(std::make_shared<Liveness>()), m_instanceId(g_nextInstanceId++) {}

Object::~Object() {
  m_life->alive = false;
}

std::string TypeNameOf(const Object& o) {
  const char* mangled = typeid(o).name();
  int status = 0;
  // The demangler allocates with malloc, so free releases it; on failure the mangled name is
  // returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
