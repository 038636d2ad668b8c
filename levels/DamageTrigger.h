#pragma once
// A hazard volume: the player walking in dies, which fails the level after a short delay. Every
// entry counts.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class DamageTrigger : public Behaviour {
 public:
  Ref<GameObject> Player;  // kept for the designers; not read
  Event<> onDeath;

  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeInfo<DamageTrigger>& t);
};
