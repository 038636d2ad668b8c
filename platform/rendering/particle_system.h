#pragma once
// Particle systems: play, stop and emit, recorded instead of drawn.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

// What an Emit call may override for the particles it makes.
struct EmitParams {
  Vector3 position;
  Vector3 rotation3D;  // degrees
  bool applyShapeToPosition = false;
};

// A particle system: playing state on game time, and a record of every play and emission.
class ParticleSystem : public Behaviour {
 public:
  struct Emission {
    int count;
    bool hasParams;
    EmitParams params;
    double time;
  };

  // Plays the children's systems too unless told otherwise. Play while paused resumes.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Forgets the emitted particles.
  void Clear(bool withChildren = true);
  void Emit(int count);
  void Emit(const EmitParams& params, int count);

  // A system that does not loop stops playing once `duration` of game time has passed.
  bool isPlaying() const;
  bool isPaused() const { return m_state == State::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  // Particles emitted since the last Clear.
  int emittedCount() const { return m_emitted; }

  bool playOnAwake() const { return m_playOnAwake; }
  void playOnAwake(bool value) { m_playOnAwake = value; }
  bool loop() const { return m_loop; }
  void loop(bool value) { m_loop = value; }
  float duration() const { return m_duration; }
  void duration(float seconds) { m_duration = seconds; }

  int playCount() const { return m_playCount; }
  const std::vector<Emission>& emissions() const { return m_emissions; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<ParticleSystem>& t);

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForSystems(bool withChildren, F&& f);
  // Parameterless forms for scene wiring.
  void PlayAll() { Play(); }
  void StopAll() { Stop(); }
  void PlaySelf();
  void PauseSelf();
  double Elapsed() const;

  State m_state = State::Stopped;
  double m_playStart = 0;
  double m_elapsedBefore = 0;  // played time before the last resume
  int m_emitted = 0;
  int m_playCount = 0;
  std::vector<Emission> m_emissions;
  bool m_playOnAwake = true;
  bool m_loop = true;
  float m_duration = 5.f;
};
