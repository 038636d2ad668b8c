/*
 * Notes each line in the journal, then keeps it in memory; Lines returns a copy taken under the
 * lock.
 */
#include "platform/app_services/crash_log.h"

#include "platform/ads_sdk/sdk_journal.h"

void CrashLog::Log(std::string_view text) {
  m_journal.Record("Crashlog.Log", std::string(text));
  std::lock_guard lock(m_mutex);
  m_lines.emplace_back(text);
}

std::vector<std::string> CrashLog::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}
