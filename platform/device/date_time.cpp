/*
 * Reads the system clock unless the current World holds a fixed time.
 */
#include "platform/device/date_time.h"

#include <optional>

#include "platform/core/world.h"

namespace {
struct ClockState : WorldServiceOf<ClockState> {
  explicit ClockState(World&) {}
  std::optional<DateTime::TimePoint> fixed;
};
}  // namespace

DateTime::TimePoint DateTime::Now() {
  if (ClockState* s = ClockState::Existing(); s && s->fixed) return *s->fixed;
  return Clock::now();
}

void DateTime::SetNow(TimePoint now) {
  if (ClockState* s = ClockState::Current()) s->fixed = now;
}

void DateTime::Advance(Clock::duration by) {
  // Advancing also stops a running clock: with nothing fixed, Now() gives the system time, and the
  // sum becomes the fixed time.
  if (ClockState* s = ClockState::Current()) s->fixed = Now() + by;
}

void DateTime::UseDeviceClock() {
  if (ClockState* s = ClockState::Existing()) s->fixed.reset();
}
