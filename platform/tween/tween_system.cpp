/*
 * Drives tweens and text typing from one hook in the Tweens phase. Tweens register themselves on
 * enable and keep their own clocks, while a typing is a plain record whose clock is advanced here.
 * Tweens step first, so a typing into the same field has the last word.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/tween/text_reveal.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

TweenSystem::TweenSystem(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
}

void TweenSystem::Add(Tween& tween) {
  // Removing first prevents double steps and puts a re-enabled tween last, where it wins over
  // others writing the same property.
  Remove(tween);
  m_tweens.emplace_back(&tween);
}

void TweenSystem::Remove(Tween& tween) {
  std::erase_if(m_tweens, [&](const Ref<Tween>& r) { return !r || r.get() == &tween; });
}

void TweenSystem::TypeText(Text& text, std::string value, float duration, Ease ease,
                           bool ignoreTimeScale) {
  // A new text replaces the one being typed into the same field.
  StopTyping(text);
  Typing typing{&text, std::move(value), duration, ease, ignoreTimeScale, 0, m_world.FrameCount()};
  // With no duration the full text is shown at once and no record is kept, so StepTyping never
  // divides by zero.
  text.text(TextReveal::At(typing.value, duration <= 0.f ? 1.f : 0.f, text.richText));
  if (duration > 0.f) m_typing.push_back(std::move(typing));
}

void TweenSystem::StopTyping(const Text& text) {
  std::erase_if(m_typing, [&](const Typing& t) { return !t.text || t.text.get() == &text; });
}

bool TweenSystem::IsTyping(const Text& text) const {
  return std::any_of(m_typing.begin(), m_typing.end(),
                     [&](const Typing& t) { return t.text.get() == &text; });
}

// Half a second into 2 seconds is linear 0.25, which OutQuad eases to 0.4375: 7 of 16 characters.
// The caller must have checked that the text is alive.
void TweenSystem::StepTyping(Typing& typing, double gameDelta, double realDelta) {
  Text& text = *typing.text;
  typing.time += typing.realTime ? realDelta : gameDelta;
  bool done = TimeReached(typing.time, typing.duration);
  float linear = done ? 1.f : static_cast<float>(typing.time / typing.duration);
  text.text(TextReveal::At(typing.value, Easing::Evaluate(typing.ease, linear), text.richText));
  // A null text marks the record as finished; Step erases it after its loop, as erasing here would
  // upset the iteration.
  if (done) typing.text = nullptr;
}

void TweenSystem::Step() {
  const double gameDelta = m_world.DeltaTime();
  const double realDelta = m_world.UnscaledDeltaTime();
  const std::int64_t frame = m_world.FrameCount();

  m_snapshot.assign(m_tweens.begin(), m_tweens.end());  // reuses its capacity frame to frame
  for (const Ref<Tween>& r : m_snapshot) {
    Tween* t = r.get();
    // Checked at each turn, because an earlier tween's callback may have disabled or destroyed
    // this one.
    if (!t || !t->isActiveAndEnabled()) continue;
    GuardedCall(t, "Tween", [&] { t->Step(gameDelta, realDelta, frame); });
  }

  for (Typing& typing : m_typing) {
    Text* text = typing.text.get();
    // A hidden or disabled field pauses its typing: the record stays and its clock stands still.
    if (!text || !text->isActiveAndEnabled() || typing.startFrame == frame) continue;
    StepTyping(typing, gameDelta, realDelta);
  }
  std::erase_if(m_typing, [](const Typing& t) { return !t.text; });
}
