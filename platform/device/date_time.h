#pragma once
// The device's date-and-time clock, for what must outlast game time (an ad that expires after
// hours). It runs with the system clock unless a test sets it; then it stands still until set or
// advanced again.
#include <chrono>

struct DateTime {
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;

  static TimePoint Now();
  // For the current World only.
  static void SetNow(TimePoint now);
  static void Advance(Clock::duration by);
  static void UseDeviceClock();
};
