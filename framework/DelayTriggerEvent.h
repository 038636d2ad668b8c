#pragma once
// Raises an event list after a delay, with an optional on-screen countdown.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AudioClip;
class AudioSource;
class Text;
class Tween;

// Raises a list after a delay, optionally counting it down on a label.
class DelayTriggerEvent : public Behaviour {
 public:
  Event<> Events;
  // The countdown label; its object must carry a tween and an audio source. Unset: no countdown.
  Ref<Text> TimerText;
  Ref<Tween> TimerAnimation;
  Ref<AudioSource> _Audiosource;
  Ref<AudioClip> TimerAudioClip;
  // Without a label: wait on real time, so the delay runs while game time is stopped.
  bool IgnoreTimeScale = false;

  // Each call starts its own delay.
  void TriggerEvent(float time);

  static void Describe(TypeInfo<DelayTriggerEvent>& t);

 private:
  Routine Delay(float time);
  Routine Countdown(float time);
};
