#pragma once
// Event lists raised at a component's awake, enable, start and disable.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

// Event lists raised at creation, at each enable, at start and at each disable.
class EventTriggers : public Behaviour {
 public:
  Event<> OnAwakeEvent;
  Event<> OnEnableEvent;
  Event<> OnStartEvent;
  Event<> OnDisableEvents;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<EventTriggers>& t);
};
