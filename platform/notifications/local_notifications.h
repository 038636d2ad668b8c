#pragma once
// The local-notification scheduler: notifications the device would show after a delay. Nothing
// is shown; every call is logged and journaled, and the pending ones can be read back.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::chrono::seconds delay{0};
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
  std::string customData;
  // Real time since start-up when it was scheduled.
  double scheduledAt = 0;
};

struct LocalNotifications {
  // Must come before the first Schedule; again at any time. With `cancelPending` every pending
  // notification is cancelled.
  static void Initialize(bool cancelPending);
  // The new notification's id (from 1), or 0 when the scheduler is not initialised (logged).
  static int Schedule(std::string title, std::string text, std::chrono::seconds delay,
                      std::optional<std::string> smallIcon = std::nullopt,
                      std::optional<std::string> largeIcon = std::nullopt,
                      std::string customData = {});

  static bool IsInitialized();
  static std::vector<LocalNotification> Pending();
  // Every call, one line each, in order.
  static std::vector<std::string> Journal();
};
