#pragma once
// Bindable members every object has, whether or not its type registers them:
// GameObject.SetActive(bool) and Behaviour.enabled(bool).
#include <string_view>

#include "platform/core/registry.h"

// The method `name` taking a constant of `kind` that wiring can call on `target`: the target
// type's registered methods (with its bases), then those of the "Behaviour" descriptor when the
// target is a Behaviour. Null when there is none.
const MethodInfo* FindBindableMethod(const Object& target, std::string_view name, ArgKind kind);

// Any overload of `name` on `target`, to tell an unknown method from a wrong argument kind.
bool HasBindableMethod(const Object& target, std::string_view name);
