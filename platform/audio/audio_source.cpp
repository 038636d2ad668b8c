/*
 * Simulates playback by counting time. Play runs the source's clip, PlayOneShot adds entries with
 * their own clocks, and both write to the AudioSystem's journal. Advance moves them on and ends
 * those whose length is reached; one pause flag holds them all. OnEnable registers the source with
 * the system, and OnDisable stops everything and removes it.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

void AudioSource::volume(float value) {
  m_volume = Mathf::Clamp01(value);
}

void AudioSource::pitch(float value) {
  m_pitch = Mathf::Clamp(value, -3.f, 3.f);
}

void AudioSource::spatialBlend(float value) {
  m_spatialBlend = Mathf::Clamp01(value);
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().name + "': can not " + operation +
               " while disabled or inactive");
  return false;
}

// Names and settings are copied as they are at the call, so later changes do not alter the entry.
// A source volume of 0.5 with scale 0.5 is kept as 0.25. Without a system the play goes on
// unrecorded.
void AudioSource::Record(const AudioClip& played, float volumeScale, bool oneShot) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  World& w = World::Current();
  audio->Record({Ref<AudioSource>(this), gameObject().name, played.name, m_pitch,
                 m_volume * volumeScale, oneShot, m_mute, w.GameTime(), w.FrameCount()});
}

// Calling it during a play starts again from zero and lifts a pause. The length is copied, so
// assigning another clip does not change the running play.
void AudioSource::Play() {
  AudioClip* c = m_clip.get();
  if (!c || !CanPlay("play")) return;
  m_playing = true;
  m_paused = false;
  m_elapsed = 0;
  m_length = c->length();
  m_startFrame = Time::frameCount();
  Record(*c, 1.f, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Error("AudioSource on '" + gameObject().name + "': PlayOneShot was called with no clip");
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  // Leaves the main clip and the pause flag alone: one-shots overlap freely, and one started on a
  // paused source waits for UnPause.
  m_oneShots.push_back({oneShot->length(), 0.0, Time::frameCount()});
  Record(*oneShot, volumeScale, true);
}

void AudioSource::Stop() {
  m_playing = false;
  m_paused = false;
  m_elapsed = 0;
  m_oneShots.clear();
}

// Takes effect even with nothing playing; the flag stays until UnPause, Play or Stop clears it.
void AudioSource::Pause() {
  m_paused = true;
}

void AudioSource::UnPause() {
  m_paused = false;
}

bool AudioSource::isPlaying() const {
  return !m_paused && (m_playing || !m_oneShots.empty());
}

void AudioSource::Advance(double dt, std::int64_t frame) {
  if (m_paused) return;
  // Time starts counting from the frame after the call.
  if (m_playing && m_startFrame != frame) {
    m_elapsed += dt;
    if (TimeReached(m_elapsed, m_length)) {
      // The remainder carries the overshoot into the next round: at length 2, an elapsed 2.3
      // becomes 0.3. A looping clip of length zero skips fmod, which would give NaN, and stays
      // playing.
      if (m_loop && m_length > 0)
        m_elapsed = std::fmod(m_elapsed, m_length);
      else if (!m_loop)
        m_playing = false;
    }
  }
  // The predicate also advances each one-shot's clock, so it must run once per entry and frame.
  std::erase_if(m_oneShots, [&](OneShot& s) {
    if (s.startFrame == frame) return false;
    s.elapsed += dt;
    return TimeReached(s.elapsed, s.length);
  });
}

const std::vector<AudioPlay>& AudioSource::Journal() {
  // Static, so the returned reference stays valid when there is no system.
  static const std::vector<AudioPlay> none;
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->journal() : none;
}

void AudioSource::ClearJournal() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->ClearJournal();
}

void AudioSource::OnEnable() {
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->Add(*this);
    // Remembered so that OnDisable removes only a source that was really added.
    m_registered = true;
  }
  // Applies at every enable, not just the first; as OnDisable has stopped the source, the clip
  // starts from zero again.
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (m_registered) {
    if (AudioSystem* audio = AudioSystem::Existing()) audio->Remove(*this);
    m_registered = false;
  }
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
  // The fields write the members directly, while the properties go through the clamping setters.
  // The casts pick the getter from two overloads of the same name.
  t.field("clip", &AudioSource::m_clip)
      .field("volume", &AudioSource::m_volume)
      .field("pitch", &AudioSource::m_pitch)
      .field("mute", &AudioSource::m_mute)
      .field("loop", &AudioSource::m_loop)
      .field("playOnAwake", &AudioSource::m_playOnAwake)
      .field("spatialBlend", &AudioSource::m_spatialBlend)
      .method<void()>("Play", &AudioSource::Play)
      .method<void()>("Stop", &AudioSource::Stop)
      .method<void()>("Pause", &AudioSource::Pause)
      .method<void()>("UnPause", &AudioSource::UnPause)
      .method<void(AudioClip*)>("PlayOneShot", &AudioSource::PlayOneShotFull)
      .method<void(bool)>("enabled", &Behaviour::enabled)
      .property("mute", static_cast<bool (AudioSource::*)() const>(&AudioSource::mute),
                &AudioSource::mute)
      .property("volume", static_cast<float (AudioSource::*)() const>(&AudioSource::volume),
                &AudioSource::volume)
      .property("pitch", static_cast<float (AudioSource::*)() const>(&AudioSource::pitch),
                &AudioSource::pitch);
}
REGISTER_TYPE(AudioSource);
