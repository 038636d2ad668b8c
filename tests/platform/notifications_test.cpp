/*
 * These tests drive the static LocalNotifications calls and read the result back through Pending,
 * Journal and the captured log. Initialize has to come before Schedule, which otherwise refuses
 * and returns 0. That state belongs to the current World, so each test creates one first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/notifications/local_notifications.h"

namespace {

using std::chrono::seconds;

TEST(LocalNotifications, SchedulesOnlyOnceInitialisedAndRecordsEveryField) {
  World world;
  LogCapture log;
  EXPECT_EQ(LocalNotifications::Schedule("Early", "text", seconds(5)), 0);
  EXPECT_TRUE(log.Contains("LocalNotifications: not initialised; \"Early\" is not scheduled"));
  EXPECT_TRUE(LocalNotifications::Pending().empty());

  LocalNotifications::Initialize(false);
  // Moves the clock off zero, so that scheduledAt can be told from a field that was never set.
  world.RunFor(1.0);
  int id = LocalNotifications::Schedule("Title", "Text", seconds(10800), "small", "large", "data");
  // The refused call above used up no id: the first accepted notification is number 1.
  EXPECT_EQ(id, 1);
  std::vector<LocalNotification> pending = LocalNotifications::Pending();
  // Stops the test before pending[0] is read from an empty list.
  ASSERT_EQ(pending.size(), 1u);
  const LocalNotification& n = pending[0];
  EXPECT_EQ(n.title, "Title");
  EXPECT_EQ(n.text, "Text");
  EXPECT_EQ(n.delay, seconds(10800));
  EXPECT_EQ(n.smallIcon, "small");
  EXPECT_EQ(n.largeIcon, "large");
  EXPECT_EQ(n.customData, "data");
  EXPECT_NEAR(n.scheduledAt, 1.0, 1e-6);
  EXPECT_TRUE(log.Contains(
      "LocalNotifications: schedule #1 \"Title\" \"Text\" in 10800 s, small icon small, large "
      "icon large, data data"));
}

TEST(LocalNotifications, InitialisingWithCancelPendingClearsThemAndWithoutKeepsThem) {
  World world;
  LogCapture quiet;
  LocalNotifications::Initialize(false);
  LocalNotifications::Schedule("A", "a", seconds(1));
  LocalNotifications::Initialize(false);
  EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
  LocalNotifications::Schedule("B", "b", seconds(2));
  LocalNotifications::Initialize(true);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  LocalNotifications::Schedule("C", "c", seconds(3));
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  // Cancelling does not restart the numbering: A was 1, B was 2, and C becomes 3 although it is
  // the only one pending.
  EXPECT_EQ(LocalNotifications::Pending()[0].id, 3);
  // The journal keeps entries for cancelled notifications. Only the cancelling call adds a count,
  // here 2 for A and B.
  EXPECT_EQ(LocalNotifications::Journal(),
            (std::vector<std::string>{"initialise", "schedule #1 \"A\" \"a\" in 1 s", "initialise",
                                      "schedule #2 \"B\" \"b\" in 2 s",
                                      "initialise, cancel pending (2 cancelled)",
                                      "schedule #3 \"C\" \"c\" in 3 s"}));
}

TEST(LocalNotifications, ANewWorldStartsUninitialisedWithNothingPending) {
  LogCapture quiet;
  {
    // This world ends with the inner block, before the next is created, so whatever the second one
    // shows would have to be left over from it.
    World world;
    LocalNotifications::Initialize(true);
    LocalNotifications::Schedule("A", "a", seconds(1));
  }
  World world;
  EXPECT_FALSE(LocalNotifications::IsInitialized());
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_TRUE(LocalNotifications::Journal().empty());
}

}  // namespace
