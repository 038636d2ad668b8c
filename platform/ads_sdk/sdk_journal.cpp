/*
 * Appends calls to a list under a mutex and reads them back as copies, so a caller can go through
 * the result while other threads keep recording.
 */
#include "platform/ads_sdk/sdk_journal.h"

#include <utility>

void SdkJournal::Record(std::string call, std::string detail) {
  std::lock_guard lock(m_mutex);
  m_entries.push_back({std::move(call), std::move(detail)});
}

std::vector<SdkJournal::Entry> SdkJournal::Entries() const {
  std::lock_guard lock(m_mutex);
  return m_entries;
}

std::vector<std::string> SdkJournal::Lines() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> lines;
  lines.reserve(m_entries.size());
  for (const Entry& e : m_entries)
    lines.push_back(e.detail.empty() ? e.call : e.call + " " + e.detail);
  return lines;
}

std::size_t SdkJournal::Count(std::string_view call) const {
  std::lock_guard lock(m_mutex);
  std::size_t n = 0;
  // Compares the whole name: counting "MaxSdk.CreateBanner" leaves out "MaxSdk.CreateBanner
  // top-centre".
  for (const Entry& e : m_entries) n += e.call == call;
  return n;
}

void SdkJournal::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}
