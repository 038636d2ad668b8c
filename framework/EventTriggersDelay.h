#pragma once
// An event list raised a while after the object is enabled.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

// Raises its list EnableDelay seconds of game time after each enable.
class EventTriggersDelay : public Behaviour {
 public:
  float EnableDelay = 0.f;
  Event<> OnEnableEvent;

  void OnEnable() override;

  static void Describe(TypeInfo<EventTriggersDelay>& t);

 private:
  Routine RaiseAfterDelay();
};
