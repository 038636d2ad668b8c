/*
 * Follows a local notification from the loaded scene to the pending list: the controller places
 * its template, losing focus schedules one text and regaining focus cancels it. The fixture writes
 * the texts to a scratch folder, loads a JSON scene that refers to them and runs one frame, after
 * which the tests switch the focus by hand. The pending list shows what is still due, while the
 * journal keeps the schedule lines of cancelled notifications too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/notifications/local_notifications.h"
#include "platform/scratch_content.h"
#include "services/AppNotification.h"
#include "services/NotificationController.h"

namespace {

// The controller's NotificationsPrefab field refers to the template by its id, and messeges names
// the file that Load writes.
const char* kScene = R"({
  "templates": [
    {"id": "prefab", "name": "Notifications",
     "components": [{"type": "AppNotification", "fields": {"messeges": "assets/texts.json"}}]}],
  "objects": [
    {"id": "controller", "name": "NotificationController",
     "components": [{"type": "NotificationController", "fields": {"NotificationsPrefab": "#prefab"}}]}]
})";

class Notifications : public ::testing::Test {
 protected:
  // Takes the texts as a JSON array. They must be written before the scene load that refers to
  // them.
  void Load(const std::string& texts) {
    content.Write("assets/texts.json",
                  R"({"type": "AppNotifications", "name": "Texts", "fields": {"Notifications": )" +
                      texts + "}}");
    LoadJsonScene(world, "Controller", kScene);
    world.Tick(1 / 60.0);
  }
  AppNotification* Placed() {
    GameObject* controller = GameObject::Find("NotificationController");
    return controller ? controller->GetComponentInChildren<AppNotification>() : nullptr;
  }
  static int Scheduled() {
    int n = 0;
    // Adds 1 for each journal line that begins with "schedule", so notifications cancelled later
    // still count.
    for (const std::string& line : LocalNotifications::Journal()) n += line.starts_with("schedule");
    return n;
  }

  // Declared before world, whose constructor takes its options; members are initialised in this
  // order.
  ScratchContent content;
  World world{content.Options()};
  LogCapture log;
};

TEST_F(Notifications, TheControllerPlacesItsTemplateUnderItselfAndCancelsWhatIsPending) {
  LocalNotifications::Initialize(false);
  LocalNotifications::Schedule("Old", "old", std::chrono::seconds(60));
  Load(R"(["Come back!"])");
  AppNotification* placed = Placed();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().parent(), &GameObject::Find("NotificationController")->transform());
  ASSERT_TRUE(placed->messeges);
  EXPECT_EQ(placed->messeges->Notifications, std::vector<std::string>{"Come back!"});
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_EQ(LocalNotifications::Journal().back(), "initialise, cancel pending (1 cancelled)");
}

TEST_F(Notifications, LeavingSchedulesOneThreeHoursOutWithTheProductNameAndReturningCancelsIt) {
  AppInfo::productName("Quorvelle Nights");
  Load(R"(["Come back!", "The guards miss you", "A level waits"])");
  AppInfo::SetFocus(false);
  std::vector<LocalNotification> pending = LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  const AppNotification& placed = *Placed();
  // Any of the three texts may be picked, so index is checked against the range 0 to 2 and messege
  // against the entry it names.
  ASSERT_GE(placed.index, 0);
  ASSERT_LT(placed.index, 3);
  EXPECT_EQ(placed.messege, placed.messeges->Notifications[placed.index]);
  EXPECT_EQ(pending[0].title, "Quorvelle Nights");
  EXPECT_EQ(pending[0].text, placed.messege);
  // Three hours: 3 * 60 * 60 = 10800 seconds.
  EXPECT_EQ(pending[0].delay, std::chrono::seconds(10800));
  EXPECT_FALSE(pending[0].smallIcon);
  EXPECT_FALSE(pending[0].largeIcon);
  EXPECT_EQ(pending[0].customData, "");

  AppInfo::SetFocus(true);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(Notifications, TwoFocusLossesLeaveOnlyTheLastPending) {
  Load(R"(["a", "b"])");
  AppInfo::SetFocus(false);
  AppInfo::SetFocus(true);
  AppInfo::SetFocus(false);
  EXPECT_EQ(Scheduled(), 2);
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  // Ids count up from 1 here, so 2 is the second notification and the first is the cancelled one.
  EXPECT_EQ(LocalNotifications::Pending()[0].id, 2);
}

TEST_F(Notifications, NoTextsScheduleNothing) {
  Load("[]");
  AppInfo::SetFocus(false);
  // The first focus loss met an empty list; this takes the list away altogether, and neither case
  // may schedule.
  Placed()->messeges = Ref<AppNotifications>();
  AppInfo::SetFocus(true);
  AppInfo::SetFocus(false);
  EXPECT_EQ(Scheduled(), 0);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST(NotificationController, WithoutATemplateItLogsAndStillCancelsPending) {
  World world;
  LogCapture log;
  LocalNotifications::Initialize(false);
  LocalNotifications::Schedule("Old", "old", std::chrono::seconds(60));
  world.LoadSceneNow("Controller", [] {
    GameObject::Create("Controller")->AddComponent<NotificationController>();
  });
  world.Tick(1 / 60.0);
  EXPECT_TRUE(log.Contains("NotificationController on 'Controller': no NotificationsPrefab"));
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

}  // namespace
