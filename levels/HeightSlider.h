#pragma once
// Fills the gameplay UI's height slider as the player climbs toward a final point: empty at the
// start height, full at the final one. Takes the player and the slider 0.3 s after the start.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Slider;
class Transform;

class HeightSlider : public Behaviour {
 public:
  Ref<Transform> player;
  Ref<Transform> finalPoint;
  Ref<Slider> heightSlider;
  // Run-time.
  float totalHeight = 0;
  bool isPlayerAssigned = false;

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<HeightSlider>& t);

 private:
  Routine Init();
  float HeightLeft() const;
};
