/*
 * Each enable starts its own coroutine, which reads EnableDelay as the wait begins, so a later
 * change counts from the next enable on.
 */
#include "framework/EventTriggersDelay.h"

void EventTriggersDelay::OnEnable() {
  StartCoroutine(RaiseAfterDelay());
}

Routine EventTriggersDelay::RaiseAfterDelay() {
  co_await Seconds(EnableDelay);
  OnEnableEvent.Invoke();
}

void EventTriggersDelay::Describe(TypeInfo<EventTriggersDelay>& t) {
  t.field("EnableDelay", &EventTriggersDelay::EnableDelay)
      .event("OnEnableEvent", &EventTriggersDelay::OnEnableEvent);
}

REGISTER_TYPE(EventTriggersDelay);
