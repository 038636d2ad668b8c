/*
 * Reports a foot's contacts to the StepsManager above it and prepares the audio source that the
 * manager plays steps through. Without a manager, contacts are ignored.
 */
#include "characters/StepTrigger.h"

#include "characters/StepsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_enums.h"
#include "platform/core.h"

void StepTrigger::Awake() {
  _StepsManager = GetComponentInParent<StepsManager>();
  StepAudio = GetComponent<AudioSource>();
  if (!StepAudio) StepAudio = gameObject().AddComponent<AudioSource>();
  StepAudio->spatialBlend(static_cast<float>(m_SoundType));
  // Read once here, so a later change to StepsVolume does not reach this foot.
  if (StepsManager* manager = _StepsManager.get()) StepAudio->volume(manager->StepsVolume);
}

void StepTrigger::OnTriggerEnter(Collider&) {
  StepsManager* manager = _StepsManager.get();
  if (!manager) return;
  manager->EnterStep(this, Wait);
  // Set after EnterStep, which refuses a foot whose hastrack is already true; set earlier, it
  // would suppress every step.
  hastrack = true;
}

void StepTrigger::OnTriggerExit(Collider&) {
  hastrack = false;
}

// HasTrack is overloaded, so the casts are needed to select the getter and the setter.
void StepTrigger::Describe(TypeInfo<StepTrigger>& t) {
  t.field("m_SoundType", &StepTrigger::m_SoundType)
      .field("Wait", &StepTrigger::Wait)
      .property("HasTrack", static_cast<bool (StepTrigger::*)() const>(&StepTrigger::HasTrack),
                static_cast<void (StepTrigger::*)(bool)>(&StepTrigger::HasTrack));
}

REGISTER_TYPE(StepTrigger);
REGISTER_ENUM_NAMES(SoundType);
