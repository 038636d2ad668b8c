/*
 * Forwards each OnEvent call to its own event list, so a caller needs only a reference to the
 * component.
 */
#include "framework/ConditionalTriggerEvents.h"

void ConditionalTriggerEvents::OnEvent() {
  OnTriggerEvent.Invoke();
}

void ConditionalTriggerEvents::Describe(TypeInfo<ConditionalTriggerEvents>& t) {
  t.event("OnTriggerEvent", &ConditionalTriggerEvents::OnTriggerEvent)
      .method<void()>("OnEvent", &ConditionalTriggerEvents::OnEvent);
}

REGISTER_TYPE(ConditionalTriggerEvents);
