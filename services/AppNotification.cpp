/*
 * Ties a local notification to focus changes: losing focus draws one text at random and schedules
 * it, and gaining focus initialises the notifications again.
 */
#include "services/AppNotification.h"

#include <chrono>

#include "platform/device/app_info.h"
#include "platform/math/random.h"
#include "platform/notifications/local_notifications.h"

void AppNotification::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    LocalNotifications::Initialize(true);
    return;
  }
  // With no list or an empty one nothing is scheduled, and the draw below never sees an empty
  // range.
  if (!messeges || messeges->Notifications.empty()) return;
  const std::vector<std::string>& texts = messeges->Notifications;
  index = Random::Range(0, static_cast<int>(texts.size()));
  messege = texts[index];
  using namespace std::chrono;
  // The time comes to three hours, given as 180 minutes.
  LocalNotifications::Schedule(AppInfo::productName(), messege,
                               hours(0) + minutes(180) + seconds(0), std::nullopt, std::nullopt,
                               "");
}

void AppNotification::Describe(TypeInfo<AppNotification>& t) {
  t.field("messeges", &AppNotification::messeges)
      .field("messege", &AppNotification::messege)
      .field("index", &AppNotification::index);
}
REGISTER_TYPE(AppNotification);
