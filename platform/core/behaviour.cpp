/*
 * Forwards a behaviour's enabling, routines and delayed calls to the current World. The enabled
 * flag is the only state changed here; the rest checks or adjusts arguments before passing them
 * on.
 */
#include "platform/core/behaviour.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

void Behaviour::enabled(bool value) {
  if (m_enabled == value) return;
  // Stored before the call, so World already sees the new value; setting the same value again
  // notifies nobody.
  m_enabled = value;
  World::Current().OnEnabledChanged(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!IsAlive() || !gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name +
               "' is inactive!");
    return {};
  }
  return World::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine handle) {
  if (handle) World::Current().Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  World::Current().Routines().StopAllOf(*this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
  // A repeat rate of -1 sets a single call apart from repeating ones, so InvokeRepeating raises
  // negative rates to 0: -0.5 becomes 0.
  World::Current().AddDelayedCall(*this, method, delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  World::Current().AddDelayedCall(*this, method, delay, repeatRate < 0 ? 0 : repeatRate);
}

void Behaviour::CancelInvoke() {
  World::Current().CancelDelayedCalls(*this, {}, true);
}
void Behaviour::CancelInvoke(std::string_view method) {
  World::Current().CancelDelayedCalls(*this, method, false);
}
bool Behaviour::IsInvoking() const {
  return World::Current().HasDelayedCall(*this, {}, true);
}
bool Behaviour::IsInvoking(std::string_view method) const {
  return World::Current().HasDelayedCall(*this, method, false);
}
