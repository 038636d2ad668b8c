#pragma once
// A trigger volume that carries tagged entrants (a platform, a cart): each is parented to the
// volume while inside and detached when it leaves.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

class MakeChildEvent : public Behaviour {
 public:
  std::vector<std::string> TriggerTags{"Player"};
  Event<> OnTriggerEnterEvent;
  Event<> OnTriggerExitEvent;

  void OnTriggerEnter(Collider& other) final;
  void OnTriggerExit(Collider& other) final;

  static void Describe(TypeInfo<MakeChildEvent>& t);
};
