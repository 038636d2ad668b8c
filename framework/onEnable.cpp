/*
 * Passes each enable and disable callback on to its own event list and keeps no other state.
 */
#include "framework/onEnable.h"

void onEnable::OnEnable() {
  onEnableEvent.Invoke();
}

void onEnable::OnDisable() {
  onDisableEvent.Invoke();
}

void onEnable::Describe(TypeInfo<onEnable>& t) {
  t.event("onEnableEvent", &onEnable::onEnableEvent)
      .event("onDisableEvent", &onEnable::onDisableEvent);
}

REGISTER_TYPE(onEnable);
