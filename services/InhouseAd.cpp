/*
 * Freezes game time, pauses audio and hides banners while enabled, and undoes this on disable.
 * OnEnable saves the running time scale through PauseApp and OnDisable restores it. The delayed
 * event waits on real time, since game time stands still.
 */
#include "services/InhouseAd.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"

void InhouseAd::OnEnable() {
  OnEnableEvents.Invoke();
  m_delayed = StartCoroutine(RunDelayEvents());
  PauseApp(true);
  m_banners.HideAll();
}

void InhouseAd::OnDisable() {
  // Hiding the object ends the routine anyway; disabling only the component would not.
  if (m_delayed) StopCoroutine(m_delayed);
  m_delayed = {};
  AudioListener::pause(false);
  Time::timeScale(currentTimeScale);
  m_banners.ShowAgain();
}

Routine InhouseAd::RunDelayEvents() {
  co_await RealSeconds(delay);
  // Cleared before the event, so a listener that disables this component does not make OnDisable
  // stop the routine still running.
  m_delayed = {};
  DelayEvents.Invoke();
}

void InhouseAd::PauseApp(bool state) {
  AudioListener::pause(state);
  if (state) {
    // Must be read before the scale is set to 0, as the restore depends on it.
    currentTimeScale = Time::timeScale();
    Time::timeScale(0);
  } else {
    Time::timeScale(currentTimeScale);
  }
}

void InhouseAd::Describe(TypeInfo<InhouseAd>& t) {
  t.field("currentTimeScale", &InhouseAd::currentTimeScale)
      .field("delay", &InhouseAd::delay)
      .event("OnEnableEvents", &InhouseAd::OnEnableEvents)
      .event("DelayEvents", &InhouseAd::DelayEvents)
      .method<void(bool)>("PauseApp", &InhouseAd::PauseApp);
}
REGISTER_TYPE(InhouseAd);
