/*
 * Keeps analytics events in the SDK journal, in memory and in a file of JSON lines. LogEvent
 * prepares its texts first, then takes the mutex to store the event and append its line, so memory
 * and file agree on the order. The file is opened at the first append and stays open until
 * destruction. The first open or write error ends file output for good, while events still collect
 * in memory.
 */
#include "platform/app_services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/ads_sdk/sdk_journal.h"
#include "platform/core/log.h"

Analytics::Analytics(SdkJournal& journal, std::filesystem::path file)
    : m_journal(journal), m_file(std::move(file)) {}

Analytics::~Analytics() {
  if (m_fd >= 0) ::close(m_fd);
}

void Analytics::LogEvent(std::string_view name) {
  LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  // The journal gets names without values: event "level_up" with parameter "level" = 3 is recorded
  // as "level_up level".
  std::string detail = event.name;
  for (const auto& p : event.parameters) detail += " " + p.name;
  m_journal.Record("Analytics.LogEvent", detail);
  // Built before the event is moved into the list, which leaves it empty.
  const std::string line = Line(event) + "\n";
  std::lock_guard lock(m_mutex);
  m_events.push_back(std::move(event));
  Append(line);
}

std::string Analytics::Line(const AnalyticsEvent& event) {
  nlohmann::ordered_json j;
  j["event"] = event.name;
  if (!event.parameters.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its first position but takes the last value.
    for (const auto& p : event.parameters)
      std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    j["params"] = std::move(params);
  }
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The caller holds m_mutex, which guards m_fd and m_failed.
void Analytics::Append(const std::string& line) {
  if (m_failed) return;
  if (m_fd < 0) {
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0) {
      m_failed = true;
      Log::Error("Analytics: cannot open " + m_file.string() + ": " + std::strerror(errno));
      return;
    }
  }
  // A write may take only part of the line: if 60 of 100 bytes went out, the next round sends the
  // remaining 40.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(m_fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_failed = true;
      Log::Error("Analytics: cannot write " + m_file.string() + ": " + std::strerror(errno));
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

std::vector<AnalyticsEvent> Analytics::Events() const {
  std::lock_guard lock(m_mutex);
  return m_events;
}

std::vector<std::string> Analytics::EventNames() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> names;
  for (const auto& e : m_events) names.push_back(e.name);
  return names;
}
