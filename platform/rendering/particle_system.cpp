/*
 * Works out playing state from game time alone, without a per-frame update, and records emissions
 * in a list. Played time is what was banked at the last pause plus the time since the last start.
 * The public calls apply one step to this system, or to those found among its children.
 */
#include "platform/rendering/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) f(*p);
}

// Paused after 2 s and resumed at time 10, a system reads 2 + 1.5 = 3.5 at time 11.5.
double ParticleSystem::Elapsed() const {
  if (m_state != State::Playing) return m_elapsedBefore;
  return m_elapsedBefore + (Time::timeAsDouble() - m_playStart);
}

bool ParticleSystem::isPlaying() const {
  if (m_state != State::Playing) return false;
  // A one-shot that ran out keeps the state Playing; only this test tells that it has ended.
  return m_loop || !TimeReached(Elapsed(), m_duration);
}

void ParticleSystem::PlaySelf() {
  if (m_state == State::Playing && isPlaying()) return;
  // Only a pause keeps the banked time. A finished one-shot still has the state Playing, so it
  // restarts from zero.
  if (m_state != State::Paused) m_elapsedBefore = 0;
  m_state = State::Playing;
  m_playStart = Time::timeAsDouble();
  ++m_playCount;
}

void ParticleSystem::PauseSelf() {
  if (!isPlaying()) return;
  // Must be read before the state changes, since Elapsed adds the running part only while Playing.
  m_elapsedBefore = Elapsed();
  m_state = State::Paused;
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    p.m_state = State::Stopped;
    p.m_elapsedBefore = 0;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.PauseSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
  // Resets the counter only; the emission record is kept.
  ForSystems(withChildren, [](ParticleSystem& p) { p.m_emitted = 0; });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  m_emitted += count;
  m_emissions.push_back({count, false, {}, Time::timeAsDouble()});
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  if (count <= 0) return;
  m_emitted += count;
  m_emissions.push_back({count, true, params, Time::timeAsDouble()});
}

void ParticleSystem::OnEnable() {
  if (m_playOnAwake) PlaySelf();
}

// Dropping the banked time makes a later enable start from the beginning, even after a pause.
void ParticleSystem::OnDisable() {
  m_state = State::Stopped;
  m_elapsedBefore = 0;
}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.field("playOnAwake", &ParticleSystem::m_playOnAwake)
      .field("loop", &ParticleSystem::m_loop)
      .field("duration", &ParticleSystem::m_duration)
      .method<void()>("Play", &ParticleSystem::PlayAll)
      .method<void()>("Stop", &ParticleSystem::StopAll)
      .method<void(int)>("Emit", &ParticleSystem::Emit);
}
REGISTER_TYPE(ParticleSystem);
