/*
 * Raises one event list from each of four lifecycle callbacks, with no state or condition of its
 * own; since enabling can recur, the enable and disable lists may run repeatedly.
 */
#include "framework/EventTriggers.h"

void EventTriggers::Awake() {
  OnAwakeEvent.Invoke();
}

void EventTriggers::OnEnable() {
  OnEnableEvent.Invoke();
}

void EventTriggers::Start() {
  OnStartEvent.Invoke();
}

void EventTriggers::OnDisable() {
  OnDisableEvents.Invoke();
}

void EventTriggers::Describe(TypeInfo<EventTriggers>& t) {
  t.event("OnAwakeEvent", &EventTriggers::OnAwakeEvent)
      .event("OnEnableEvent", &EventTriggers::OnEnableEvent)
      .event("OnStartEvent", &EventTriggers::OnStartEvent)
      .event("OnDisableEvents", &EventTriggers::OnDisableEvents);
}

REGISTER_TYPE(EventTriggers);
