/*
 * Keeps pending notifications and a journal of text lines for each World. Initialize must run
 * first, as Schedule refuses until the flag is set. No timer here removes an entry when its delay
 * ends; it stays until an Initialize that cancels. The calls that change state reach it through
 * Current, the readers through Existing, giving false or an empty list when there is none.
 */
#include "platform/notifications/local_notifications.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

struct SchedulerState : WorldServiceOf<SchedulerState> {
  explicit SchedulerState(World&) {}
  bool initialized = false;
  // Initialize leaves this alone, so ids are not reused after a cancel: with 1 to 3 scheduled and
  // cancelled, the next is 4.
  int nextId = 1;
  std::vector<LocalNotification> pending;
  std::vector<std::string> journal;
};

void Note(SchedulerState& s, const std::string& line) {
  s.journal.push_back(line);
  Log::Info("LocalNotifications: " + line);
}

}  // namespace

void LocalNotifications::Initialize(bool cancelPending) {
  SchedulerState* s = SchedulerState::Current();
  if (!s) return;
  s->initialized = true;
  std::string line = cancelPending ? "initialise, cancel pending" : "initialise";
  if (cancelPending) {
    // Counted before the clear, or the line would always report 0.
    line += " (" + std::to_string(s->pending.size()) + " cancelled)";
    s->pending.clear();
  }
  Note(*s, line);
}

int LocalNotifications::Schedule(std::string title, std::string text, std::chrono::seconds delay,
                                 std::optional<std::string> smallIcon,
                                 std::optional<std::string> largeIcon, std::string customData) {
  SchedulerState* s = SchedulerState::Current();
  if (!s) return 0;
  // A refused call takes no id, so the first accepted one still gets 1.
  if (!s->initialized) {
    Log::Error("LocalNotifications: not initialised; \"" + title + "\" is not scheduled");
    return 0;
  }
  // The values follow the member order of LocalNotification. The strings are moved out of the
  // parameters, so the line below reads them from n.
  LocalNotification n{s->nextId++,           std::move(title),
                      std::move(text),       delay,
                      std::move(smallIcon),  std::move(largeIcon),
                      std::move(customData), Time::unscaledTimeAsDouble()};
  Note(*s, "schedule #" + std::to_string(n.id) + " \"" + n.title + "\" \"" + n.text + "\" in " +
               std::to_string(n.delay.count()) + " s" +
               (n.smallIcon ? ", small icon " + *n.smallIcon : std::string()) +
               (n.largeIcon ? ", large icon " + *n.largeIcon : std::string()) +
               (n.customData.empty() ? std::string() : ", data " + n.customData));
  // Comes after Note, which still needs the strings this moves away.
  s->pending.push_back(std::move(n));
  return s->pending.back().id;
}

bool LocalNotifications::IsInitialized() {
  SchedulerState* s = SchedulerState::Existing();
  return s && s->initialized;
}

std::vector<LocalNotification> LocalNotifications::Pending() {
  SchedulerState* s = SchedulerState::Existing();
  return s ? s->pending : std::vector<LocalNotification>{};
}

std::vector<std::string> LocalNotifications::Journal() {
  SchedulerState* s = SchedulerState::Existing();
  return s ? s->journal : std::vector<std::string>{};
}
