/*
 * Registers the list of notification texts under its field name.
 */
#include "services/AppNotifications.h"

void AppNotifications::Describe(TypeInfo<AppNotifications>& t) {
  t.field("Notifications", &AppNotifications::Notifications);
}
REGISTER_TYPE(AppNotifications);
