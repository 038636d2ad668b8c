#pragma once
// A swappable event list that triggers and buttons can raise.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

// An exchangeable relay: one event list, raised by OnEvent.
class ConditionalTriggerEvents : public Behaviour {
 public:
  Event<> OnTriggerEvent;

  void OnEvent();

  static void Describe(TypeInfo<ConditionalTriggerEvents>& t);
};
