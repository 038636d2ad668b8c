#pragma once
// Plays an animator state by name from scene wiring, cross-fading over delayTime seconds.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;

class CrossFadeAnimation : public Behaviour {
 public:
  Ref<Animator> anim;   // taken from the same object at start
  float delayTime = 0;  // seconds of fixed time

  void Start() override;
  void PlayString(std::string str);

  static void Describe(TypeInfo<CrossFadeAnimation>& t);
};
