#pragma once
// A stopwatch from the start of its object, shown as "MM:SS:hh"; StopTimer freezes it and
// ResetTimer runs it again from zero. Counts game time.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Text;

class TimerScript : public Behaviour {
 public:
  Ref<Text> timeText;
  float timer = 0;  // seconds elapsed
  bool isRunning = true;

  void Start() override;
  void StopTimer();
  void ResetTimer();

  static void Describe(TypeInfo<TimerScript>& t);

 private:
  Routine Stopwatch();
  void Show();
  Coroutine m_stopwatch;
  bool m_missingTextLogged = false;
};
