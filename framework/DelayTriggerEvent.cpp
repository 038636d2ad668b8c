/*
 * Raises an event list after a wait, in one of two ways chosen when TriggerEvent is called.
 * Without a label, Delay waits once for the given time, on the game or the real clock. With a
 * label, Countdown shows the remaining number pass by pass, with tweens and a sound, then hides
 * the label and raises the list.
 */
#include "framework/DelayTriggerEvent.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/math/format.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_control.h"
#include "platform/ui/text.h"

namespace {

// Each number stays up for two halves: the "start" tweens, then the "revert" ones.
constexpr double kHalfStep = 0.7;
constexpr const char* kStartTweens = "CountDownStart";
constexpr const char* kRevertTweens = "CountDownRevert";

}  // namespace

void DelayTriggerEvent::TriggerEvent(float time) {
  StartCoroutine(TimerText ? Countdown(time) : Delay(time));
}

Routine DelayTriggerEvent::Delay(float time) {
  if (IgnoreTimeScale)
    co_await RealSeconds(time);
  else
    co_await Seconds(time);
  Events.Invoke();
}

Routine DelayTriggerEvent::Countdown(float time) {
  float remaining = time;
  GameObject& label = TimerText->gameObject();
  // Both fields are refilled from the label's own object at each countdown, replacing whatever
  // they held.
  TimerAnimation = Ref<Tween>(label.GetComponent<Tween>());
  _Audiosource = Ref<AudioSource>(label.GetComponent<AudioSource>());
  // Without both parts the coroutine ends here, and the event list is not raised.
  if (!TimerAnimation || !_Audiosource) {
    Log::Error("DelayTriggerEvent.TriggerEvent: the label \"" + label.name +
               "\" needs a Tween and an AudioSource for the countdown");
    co_return;
  }

  // A time of 3 shows 3, 2 and 1; 2.5 also takes three passes, showing 2.5, 1.5 and 0.5. Zero or
  // less skips the loop and raises the events at once. A pass lasts 0.7 + 0.7 = 1.4 seconds, so
  // counting from 3 takes about 4.2.
  while (remaining > 0.f) {
    // A label destroyed meanwhile only ends the display; the delay and its events stay.
    if (Text* shown = TimerText.get()) {
      shown->gameObject().SetActive(true);
      shown->text(FormatFloat(remaining));
    }
    TweenControl::RestartAll(kStartTweens);
    if (_Audiosource && TimerAudioClip) _Audiosource->PlayOneShot(TimerAudioClip.get());
    // These waits use game time whatever IgnoreTimeScale says, as only Delay reads that flag.
    co_await Seconds(kHalfStep);
    TweenControl::RestartAll(kRevertTweens);
    remaining -= 1.f;
    co_await Seconds(kHalfStep);
    if (TimerAnimation) TimerAnimation->StopAllCoroutines();
  }
  if (TimerText) TimerText->gameObject().SetActive(false);
  Events.Invoke();
}

void DelayTriggerEvent::Describe(TypeInfo<DelayTriggerEvent>& t) {
  t.field("TimerText", &DelayTriggerEvent::TimerText)
      .field("TimerAnimation", &DelayTriggerEvent::TimerAnimation)
      .field("_Audiosource", &DelayTriggerEvent::_Audiosource)
      .field("TimerAudioClip", &DelayTriggerEvent::TimerAudioClip)
      .field("IgnoreTimeScale", &DelayTriggerEvent::IgnoreTimeScale)
      .event("Events", &DelayTriggerEvent::Events)
      .method<void(float)>("TriggerEvent", &DelayTriggerEvent::TriggerEvent);
}

REGISTER_TYPE(DelayTriggerEvent);
