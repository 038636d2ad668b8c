#pragma once
// Audio sources: play, one-shot, loop and volume, recorded instead of heard.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_play.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// Plays clips. Nothing is heard: every play is recorded in the World's journal, and a source
// reads as playing until its clip's length has passed on game time (for ever when it loops).
// Time stands still for every source while the listener is paused.
class AudioSource : public Behaviour {
 public:
  AudioClip* clip() const { return m_clip.get(); }
  void clip(AudioClip* value) { m_clip = value; }
  // 0..1.
  float volume() const { return m_volume; }
  void volume(float value);
  // -3..3; recorded with each play.
  float pitch() const { return m_pitch; }
  void pitch(float value);
  bool mute() const { return m_mute; }
  void mute(bool value) { m_mute = value; }
  bool loop() const { return m_loop; }
  void loop(bool value) { m_loop = value; }
  bool playOnAwake() const { return m_playOnAwake; }
  void playOnAwake(bool value) { m_playOnAwake = value; }
  // 0 flat, 1 fully positional.
  float spatialBlend() const { return m_spatialBlend; }
  void spatialBlend(float value);

  // Plays `clip` from its start. No clip: nothing happens. A disabled source refuses with a
  // warning, as the engine does.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` over whatever plays already, leaving `clip` alone. A null clip is logged.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);

  // False while paused.
  bool isPlaying() const;
  // Seconds into the current clip.
  float time() const { return static_cast<float>(m_elapsed); }

  // Every play of the current World, in call order.
  static const std::vector<AudioPlay>& Journal();
  static void ClearJournal();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<AudioSource>& t);

 private:
  friend class AudioSystem;
  struct OneShot {
    double length;
    double elapsed;
    std::int64_t startFrame;
  };
  void PlayOneShotFull(AudioClip* oneShot) { PlayOneShot(oneShot); }  // for scene wiring
  bool CanPlay(const char* operation) const;
  void Record(const AudioClip& played, float volumeScale, bool oneShot);
  void Advance(double dt, std::int64_t frame);

  Ref<AudioClip> m_clip;
  float m_volume = 1.f;
  float m_pitch = 1.f;
  bool m_mute = false;
  bool m_loop = false;
  bool m_playOnAwake = true;
  float m_spatialBlend = 0.f;

  bool m_playing = false;
  bool m_paused = false;
  double m_elapsed = 0;
  double m_length = 0;
  std::int64_t m_startFrame = -1;
  std::vector<OneShot> m_oneShots;
  bool m_registered = false;
};
