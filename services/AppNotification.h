#pragma once
// Schedules one re-engagement notification when the player leaves the game and cancels pending
// ones when the player comes back.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "services/AppNotifications.h"

class AppNotification : public Behaviour {
 public:
  Ref<AppNotifications> messeges;
  // The text and index chosen last.
  std::string messege;
  int index = 0;

  void OnApplicationFocus(bool hasFocus) override;

  static void Describe(TypeInfo<AppNotification>& t);
};
