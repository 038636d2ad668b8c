#pragma once
// The texts a re-engagement notification may carry (designer data).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class AppNotifications : public ScriptableObject {
 public:
  std::vector<std::string> Notifications;

  static void Describe(TypeInfo<AppNotifications>& t);
};
