#pragma once
// An SDK's event list: handlers added and removed by owner and name, raised from any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/guarded_call.h"

// Handlers run in the order they were added. A raise holds the list's lock while it runs them, so
// once Remove, RemoveAll or Clear returns, the removed handler is not running and never runs
// again (the lock is recursive: a handler may change the list it is called from). Like the
// SDKs' own events, adding the same owner and name twice subscribes twice.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* owner, std::string name, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({m_nextId++, owner, std::move(name), std::move(handler)});
  }
  // Removes the latest subscription of that owner and name; false when there was none.
  bool Remove(const void* owner, std::string_view name) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
      if (it->owner == owner && it->name == name) {
        m_entries.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  void RemoveAll(const void* owner) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
  }
  std::size_t Count() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
  }
  std::size_t Count(const void* owner, std::string_view name) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += e.owner == owner && e.name == name;
    return n;
  }

  // Each handler that is still subscribed when its turn comes; what one throws is logged and the
  // others still run.
  void Raise(Args... args) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::pair<std::uint64_t, Handler>> snapshot;
    snapshot.reserve(m_entries.size());
    for (const Entry& e : m_entries) snapshot.emplace_back(e.id, e.handler);
    for (auto& entry : snapshot) {
      if (!Subscribed(entry.first)) continue;
      const Handler& handler = entry.second;
      GuardedCall(nullptr, "an SDK callback", [&] { handler(args...); });
    }
  }

 private:
  struct Entry {
    std::uint64_t id;
    const void* owner;
    std::string name;
    Handler handler;
  };
  bool Subscribed(std::uint64_t id) const {
    for (const Entry& e : m_entries)
      if (e.id == id) return true;
    return false;
  }

  mutable std::recursive_mutex m_mutex;
  std::vector<Entry> m_entries;
  std::uint64_t m_nextId = 1;
};
