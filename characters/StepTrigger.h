#pragma once
// One foot of a character: its trigger volume touching anything asks the character's
// StepsManager for a step, and its audio source plays the step sound.
#include "characters/SoundType.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class AudioSource;
class StepsManager;

class StepTrigger : public Behaviour {
 public:
  SoundType m_SoundType = SoundType::TwoDimensionSound;
  Ref<AudioSource> StepAudio;  // taken from the object, or added, when created
  float Wait = 0.2f;           // the throttle interval this foot asks for
  Ref<StepsManager> _StepsManager;
  bool hastrack = false;  // inside a trigger volume

  bool HasTrack() const { return hastrack; }
  void HasTrack(bool value) { hastrack = value; }

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(TypeInfo<StepTrigger>& t);
};
