/*
 * Keeps a list of sources without duplicates and, in the World's audio phase, moves each living
 * one forward by the frame's delta time unless the listener is paused.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

AudioSystem::AudioSystem(World& world) {
  world.AddPhaseHook(FramePhase::Audio, [this] { Step(); });
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
    m_sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
  std::erase(m_sources, &source);
}

void AudioSystem::Step() {
  if (pause) return;
  World& w = World::Current();
  double dt = w.DeltaTime();
  std::int64_t frame = w.FrameCount();
  // The loop runs over a copy, so a source that joins or leaves during Advance cannot upset it.
  m_snapshot.assign(m_sources.begin(), m_sources.end());  // reuses its capacity frame to frame
  for (AudioSource* s : m_snapshot)
    if (s->IsAlive()) s->Advance(dt, frame);
}
