/*
 * Runs at start: makes the prefab's objects as children of this one, or logs an error naming the
 * object when no prefab is set, and initialises local notifications in either case.
 */
#include "services/NotificationController.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/notifications/local_notifications.h"

void NotificationController::Start() {
  Init();
}

void NotificationController::Init() {
  if (NotificationsPrefab)
    Instantiate(*NotificationsPrefab, &transform());
  else
    Log::Error("NotificationController on '" + gameObject().name + "': no NotificationsPrefab");
  LocalNotifications::Initialize(true);
}

// Init is registered by name too, and each further call places another copy of the prefab.
void NotificationController::Describe(TypeInfo<NotificationController>& t) {
  t.field("NotificationsPrefab", &NotificationController::NotificationsPrefab)
      .method<void()>("Init", &NotificationController::Init);
}
REGISTER_TYPE(NotificationController);
