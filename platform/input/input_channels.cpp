/*
 * Injecting calls leave pending state, and Sample folds it into the values the frame reads. A
 * button combines one-shot presses, an injected hold and an outside source; an axis adds the
 * running drags to its set value.
 */
#include "platform/input/input_channels.h"

#include <algorithm>

#include "platform/core/time.h"

void ButtonChannel::Press() {
  // Already down by a hold: a press adds nothing.
  if (!m_holdInjected) m_pressPending = true;
}

void ButtonChannel::Hold() {
  if (m_holdInjected) return;
  m_holdInjected = true;
  m_holdUnsampled = true;
}

void ButtonChannel::Release() {
  if (!m_holdInjected) return;
  m_holdInjected = false;
  // Pressed and let go between two samples: the frame still sees the press.
  if (m_holdUnsampled) m_pressPending = true;
  m_holdUnsampled = false;
}

void ButtonChannel::Sample(bool alsoHeld) {
  // Kept before m_held is overwritten, since both edges compare the two frames.
  const bool wasHeld = m_held;
  const bool pressed = m_pressPending;
  m_pressPending = false;
  m_holdUnsampled = false;
  m_held = pressed || m_holdInjected || alsoHeld;
  // A pending press reads as down even if the button was held last frame, so presses on
  // consecutive frames each count.
  m_down = pressed || (m_held && !wasHeld);
  m_up = wasHeld && !m_held;
}

void AxisChannel::DragFrames(float total, int frames) {
  Drag d;
  d.total = total;
  d.framesLeft = frames;
  d.frames = frames;
  m_drags.push_back(d);
}

void AxisChannel::DragSeconds(float total, double seconds) {
  Drag d;
  d.total = total;
  d.duration = seconds;
  m_drags.push_back(d);
}

void AxisChannel::Sample(double unscaledDeltaTime) {
  float moved = 0;
  for (Drag& d : m_drags) {
    float portion = 0;
    // A drag of 0 frames falls to the time branch with duration 0 and lands whole in one sample.
    if (d.framesLeft > 0) {
      portion = d.framesLeft == 1 ? d.total - d.given : d.total / static_cast<float>(d.frames);
      --d.framesLeft;
    } else {
      d.elapsed += unscaledDeltaTime;
      if (d.duration <= 0 || TimeReached(d.elapsed, d.duration)) {
        portion = d.total - d.given;
        d.duration = -1;  // done
      } else {
        // The share due by now less what was given: 100 over 2 s, with frames of 0.5 s and 1 s,
        // gives 25, then 75 - 25 = 50.
        portion = static_cast<float>(d.total * (d.elapsed / d.duration)) - d.given;
      }
    }
    d.given += portion;
    moved += portion;
  }
  std::erase_if(m_drags,
                [](const Drag& d) { return d.frames > 0 ? d.framesLeft == 0 : d.duration < 0; });
  // Drags add to the set value without changing it, so the axis falls back to it when they end.
  m_sampled = m_value + moved;
}
