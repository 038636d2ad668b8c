#pragma once
// Trigger volumes that raise event lists when tagged colliders enter or leave.
#include <string>
#include <vector>

#include "framework/ConditionalTriggerEvents.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Collider;

namespace _Vantle {

// A trigger volume: colliders carrying one of its tags raise the entry and exit lists and fire
// the relays. Derived volumes call these handlers first and then add their own work.
class TriggerEvents : public Behaviour {
 public:
  std::vector<std::string> TriggerTags{"Player"};
  Event<> OnTriggerEnterEvent;
  Event<> OnTriggerExitEvent;
  Ref<ConditionalTriggerEvents> OnEnterConditionalEvents;
  Ref<ConditionalTriggerEvents> OnExitConditionalEvents;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void AddOnEnterConditionalEvent(ConditionalTriggerEvents* events);
  void AddOnExitConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveOnEnterConditionalEvent();
  void RemoveOnExitConditionalEvent();

  bool CheckTags(const Collider& other, const std::string& tag) const;

  static void Describe(TypeInfo<TriggerEvents>& t);
};

}  // namespace _Vantle
