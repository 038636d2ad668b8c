/*
 * Forwards volume and pause to the current World's AudioSystem, so listeners hold no state of
 * their own. Without a system the getters report volume 1 and not paused, and the setters do
 * nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/math/mathf.h"

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->volume : 1.f;
}

void AudioListener::volume(float value) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->volume = Mathf::Clamp01(value);
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->pause;
}

void AudioListener::pause(bool value) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->pause = value;
}

void AudioListener::Describe(TypeInfo<AudioListener>&) {}
REGISTER_TYPE(AudioListener);
