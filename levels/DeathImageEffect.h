#pragma once
// Full-screen death feedback: TriggerDeathEffect fades the image in over fadeDuration, holds it
// for a second, fades it out and hides it. Counts game time.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Image;

class DeathImageEffect : public Behaviour {
 public:
  Ref<Image> deathImage;
  float fadeDuration = 2;  // seconds, each way

  void Start() override;
  // A second trigger while fading starts the fade again from the beginning.
  void TriggerDeathEffect();

  static void Describe(TypeInfo<DeathImageEffect>& t);

 private:
  Routine Fade();
  void SetAlpha(float alpha);
  Coroutine m_fade;
};
