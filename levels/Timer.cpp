/*
 * StartTimer refills the clock and sets timerIsRunning, and Update takes off frame time while that
 * flag holds. The first update that finds no time left stops the clock through StartTimer and then
 * raises the end events. HasText guards both places that touch the text, so the countdown runs
 * without one.
 */
#include "levels/Timer.h"

#include <cmath>
#include <cstdio>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/text.h"

void Timer::StartTimer(bool state) {
  timeRemaining = TotalTime;
  if (HasText("StartTimer")) {
    GameObject& shown = timeText->gameObject();
    shown.SetActive(state);
    if (Transform* parent = shown.transform().parent()) parent->gameObject().SetActive(state);
  }
  timerIsRunning = state;
}

void Timer::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= Time::deltaTime();
    DisplayTime(timeRemaining);
    return;
  }
  Debug::Log("Time has run out!");
  timeRemaining = 0;
  StartTimer(false);
  // Raised last, so a listener that calls StartTimer(true) restarts a clock that has already
  // stopped.
  OnTimerEndEvents.Invoke();
}

void Timer::DisplayTime(float timeToDisplay) {
  if (!HasText("DisplayTime")) return;
  // A big final step can take the time left past -1 s; the clock never shows a negative time.
  const float t = std::max(0.f, timeToDisplay + 1.f);
  // With 64.5 s left, t is 65.5 and the text reads 01:05.
  const int minutes = static_cast<int>(std::floor(t / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  timeText->text(text);
}

bool Timer::HasText(const char* operation) {
  if (timeText) return true;
  // One log line per object, whichever operation first meets the missing text.
  if (!m_missingTextLogged) {
    m_missingTextLogged = true;
    _Vantle::LogSetUpError("Timer", operation, "no timeText; the clock is not shown");
  }
  return false;
}

void Timer::Describe(TypeInfo<Timer>& t) {
  t.field("TotalTime", &Timer::TotalTime)
      .field("timeRemaining", &Timer::timeRemaining)
      .field("timerIsRunning", &Timer::timerIsRunning)
      .field("timeText", &Timer::timeText)
      .event("OnTimerEndEvents", &Timer::OnTimerEndEvents)
      .method<void(bool)>("StartTimer", &Timer::StartTimer)
      .method<void(float)>("DisplayTime", &Timer::DisplayTime);
}

REGISTER_TYPE(Timer);
