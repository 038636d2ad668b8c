#pragma once
// Keeps the background-music object (tagged "BGM") alive across scene loads.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class BGM : public Behaviour {
 public:
  // Each scene that holds one adds another survivor: no duplicate is looked for.
  void Start() override;

  static void Describe(TypeInfo<BGM>&) {}
};
