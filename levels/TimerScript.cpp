/*
 * A coroutine adds each frame's time to timer and redraws the text until isRunning turns false.
 * Start launches it, StopTimer only clears the flag, and ResetTimer zeroes the count and replaces
 * the coroutine held in m_stopwatch.
 */
#include "levels/TimerScript.h"

#include <cmath>
#include <cstdio>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/text.h"

void TimerScript::Start() {
  m_stopwatch = StartCoroutine(Stopwatch());
}

void TimerScript::StopTimer() {
  // The loop sees this when it next resumes and ends, so the last text stays up.
  isRunning = false;
}

void TimerScript::ResetTimer() {
  timer = 0;
  // Set before the new coroutine starts, whose loop would otherwise end at its first test.
  isRunning = true;
  // One stopwatch at a time, or a reset while running would count each frame twice.
  StopCoroutine(m_stopwatch);
  m_stopwatch = StartCoroutine(Stopwatch());
}

Routine TimerScript::Stopwatch() {
  while (isRunning) {
    timer += Time::deltaTime();
    Show();
    co_await NextFrame();
  }
}

void TimerScript::Show() {
  if (!timeText) {
    if (!m_missingTextLogged) {
      m_missingTextLogged = true;
      _Vantle::LogSetUpError("TimerScript", "Stopwatch", "no timeText; counting on");
    }
    return;
  }
  const int minutes = static_cast<int>(std::floor(timer / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(timer, 60.f)));
  // A timer of 75.5 shows as 01:15:50.
  const int hundredths = static_cast<int>(std::floor(std::fmod(timer * 100.f, 100.f)));
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, seconds, hundredths);
  timeText->text(text);
}

void TimerScript::Describe(TypeInfo<TimerScript>& t) {
  t.field("timeText", &TimerScript::timeText)
      .field("timer", &TimerScript::timer)
      .field("isRunning", &TimerScript::isRunning)
      .method<void()>("StopTimer", &TimerScript::StopTimer)
      .method<void()>("ResetTimer", &TimerScript::ResetTimer);
}

REGISTER_TYPE(TimerScript);
