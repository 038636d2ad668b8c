/*
 * Simulates remote configuration in two steps: a successful fetch fills m_fetched, activation
 * copies that to m_active, and GetValue reads m_active alone, so fetched values stay invisible
 * until activated. The script decides how a fetch is answered. Both asynchronous calls do their
 * work in a task on the main-thread dispatcher, change state under the mutex and release it before
 * the continuation runs, so a continuation may call back into this object.
 */
#include "platform/app_services/remote_config.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/ads_sdk/sdk_dispatcher.h"
#include "platform/ads_sdk/sdk_journal.h"

const char* LastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      return "Pending";
  }
  return "?";
}

std::string ConfigDateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute,
                second);
  return text;
}

std::optional<ConfigDateTime> ConfigDateTime::Parse(std::string_view text) {
  ConfigDateTime t;
  char sep = 0;
  int used = 0;
  const std::string s(text);
  // %n does not count as a conversion, so a full match gives 7: six numbers and the separator.
  // Comparing `used` with the length rejects trailing text, such as a "Z" after the seconds.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour,
                  &t.minute, &t.second, &used) != 7 ||
      static_cast<std::size_t>(used) != s.size() || (sep != ' ' && sep != 'T'))
    return std::nullopt;
  // The lower bounds matter because %2d also accepts a sign: "-5" in the hour place arrives here
  // as -5.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.year < 1 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  return t;
}

ConfigDateTime ConfigDateTime::NowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

RemoteConfig::RemoteConfig(SdkJournal& journal, SdkDispatcher& mainThread)
    : m_journal(journal), m_main(mainThread) {}

void RemoteConfig::SetScript(RemoteConfigScript script) {
  std::lock_guard lock(m_mutex);
  m_script = std::move(script);
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds,
                              std::function<void(const FetchTask&)> continuation) {
  m_journal.Record("RemoteConfig.FetchAsync", std::to_string(cacheExpirationSeconds));
  // Copied at the call: a later SetScript affects later fetches, not one already waiting.
  RemoteConfigScript script;
  {
    std::lock_guard lock(m_mutex);
    script = m_script;
  }
  // Nothing is scheduled, so the status and time of the previous fetch stay as they were.
  if (script.answer == FetchAnswer::Silence) return;
  m_main.Schedule(script.delay, [this, script, cb = std::move(continuation)] {
    FetchTask task;
    {
      std::lock_guard lock(m_mutex);
      switch (script.answer) {
        case FetchAnswer::Success:
          // Replaces the whole set instead of merging, so a key absent from the new values
          // disappears at the next activation.
          m_fetched = script.values;
          m_info.LastFetchStatus = LastFetchStatus::Success;
          m_info.FetchTime = script.fetchTime.value_or(ConfigDateTime::NowUtc());
          break;
        case FetchAnswer::Failure:
          // The values and time of the last successful fetch stay. The task still counts as
          // completed, now with IsFaulted set.
          m_info.LastFetchStatus = LastFetchStatus::Failure;
          task.IsFaulted = true;
          break;
        case FetchAnswer::NotCompleted:
          m_info.LastFetchStatus = LastFetchStatus::Pending;
          task.IsCompleted = false;
          break;
        case FetchAnswer::Silence:
          break;
      }
    }
    if (cb) cb(task);
  });
}

void RemoteConfig::ActivateAsync(std::function<void(bool changed)> continuation) {
  m_journal.Record("RemoteConfig.ActivateAsync");
  m_main.Schedule(0, [this, cb = std::move(continuation)] {
    bool changed;
    {
      std::lock_guard lock(m_mutex);
      // Compared before the copy overwrites the old values. Activating twice after one fetch of
      // new values reports true, then false.
      changed = m_active != m_fetched;
      m_active = m_fetched;
    }
    if (cb) cb(changed);
  });
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  m_journal.Record("RemoteConfig.GetValue", std::string(key));
  std::lock_guard lock(m_mutex);
  auto it = m_active.find(key);
  return {it == m_active.end() ? std::string() : it->second};
}

ConfigInfo RemoteConfig::Info() const {
  std::lock_guard lock(m_mutex);
  return m_info;
}
