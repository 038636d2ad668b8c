/*
 * Checks that a clock set by hand and the count of memory-clear requests both last only as long as
 * their World: each test changes the state in an inner scope, then opens a second World and
 * expects a fresh start.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core.h"
#include "platform/device/date_time.h"
#include "platform/device/memory.h"

namespace {

using namespace std::chrono_literals;

TEST(DateTimeClock, ASetClockStandsStillAdvancesOnRequestAndEndsWithItsWorld) {
  const auto start = DateTime::TimePoint(std::chrono::sys_days(std::chrono::year(2001) / 3 / 1));
  {
    World world;
    const auto before = DateTime::Now();
    EXPECT_LE(before, DateTime::Clock::now());  // the device's own clock until set

    DateTime::SetNow(start);
    world.RunFor(2);  // game time does not move it
    EXPECT_EQ(DateTime::Now(), start);
    DateTime::Advance(4h);
    EXPECT_EQ(DateTime::Now(), start + 4h);
    DateTime::UseDeviceClock();
    EXPECT_GE(DateTime::Now(), before);
  }
  World next;
  // Ten years of 365 days after March 2001 is early 2011, a date the set clock never came near.
  EXPECT_GT(DateTime::Now(), start + 24h * 365 * 10);  // the device clock again
}

TEST(ClearMemory, IsCountedPerWorldAndDoesNothingElse) {
  {
    World world;
    EXPECT_EQ(Memory::clearRequests(), 0);
    Memory::ClearMemory();
    Memory::ClearMemory();
    EXPECT_EQ(Memory::clearRequests(), 2);
  }
  World next;
  EXPECT_EQ(Memory::clearRequests(), 0);
}

}  // namespace
