#pragma once
// A countdown clock for a time limit: shown and started by StartTimer, it shows minutes and
// seconds left and raises its end events when the time has run out. Counts game time.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Text;

class Timer : public Behaviour {
 public:
  float TotalTime = 10;  // seconds
  float timeRemaining = 0;
  bool timerIsRunning = false;
  // Shown and hidden with its parent object as the clock starts and stops.
  Ref<Text> timeText;
  Event<> OnTimerEndEvents;

  // True starts the clock from TotalTime and shows it; false stops and hides it.
  void StartTimer(bool state);
  // Shows `timeToDisplay` plus one second as "MM:SS", so a 10 s limit opens at 00:10.
  void DisplayTime(float timeToDisplay);
  void Update() override;

  static void Describe(TypeInfo<Timer>& t);

 private:
  bool HasText(const char* operation);
  bool m_missingTextLogged = false;
};
