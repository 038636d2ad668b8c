#pragma once
// Event lists raised when an object is enabled or disabled.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

// Event lists raised at each enable and each disable.
class onEnable : public Behaviour {
 public:
  Event<> onEnableEvent;
  Event<> onDisableEvent;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<onEnable>& t);
};
