#pragma once
// The managers' static instance: the first one created claims it; the accessor of a manager with
// the scene-search fallback looks for a live one when the stored one is gone.
#include "platform/core/ref.h"
#include "platform/core/world.h"

template <class T>
void ClaimInstance(Ref<T>& slot, T* self) {
  if (!slot) slot = Ref<T>(self);
}

template <class T>
T* InstanceWithSearch(Ref<T>& slot) {
  if (!slot && World::CurrentOrNull()) slot = Ref<T>(FindObjectOfType<T>());
  return slot.get();
}
