#include "framework/BoundActionList.h"

#include "platform/core/guarded_call.h"

std::vector<BoundActionList::Entry>& BoundActionList::Mutable() {
  if (!m_entries)
    m_entries = std::make_shared<std::vector<Entry>>();
  else if (m_entries.use_count() > 1)
    m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
  return *m_entries;
}

void BoundActionList::RemoveLast(const void* target, const MethodKey& method) {
  if (empty()) return;
  for (auto it = m_entries->rbegin(); it != m_entries->rend(); ++it) {
    if (it->target == target && it->method == method) {
      auto index = std::distance(it, m_entries->rend()) - 1;  // before a copy-on-write
      std::vector<Entry>& entries = Mutable();
      entries.erase(entries.begin() + index);
      return;
    }
  }
}

void BoundActionList::Run() const {
  if (empty()) return;
  std::shared_ptr<std::vector<Entry>> snapshot = m_entries;
  const std::vector<Entry>& entries = *snapshot;
  constexpr std::size_t kAhead = 8;  // long lists are bound by memory, not by the calls
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + kAhead < entries.size()) entries[i + kAhead].owner.Prefetch();
    const Entry& e = entries[i];
    Object* owner = e.owner.get();
    if (!owner) continue;
    // One failing entry is logged and passed over; the rest of the run goes on.
    GuardedCall(owner, "a listed call", [&] { e.invoke(e.target, e.method); });
  }
}
