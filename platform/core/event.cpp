/*
 * Builds and runs the scene-wired half of an event; the listener ids serve the run-time half.
 */
#include "platform/core/event.h"

#include <atomic>

#include "platform/core/registry.h"

namespace event_detail {

std::uint64_t NextListenerId() {
  // Starts at 1 because id 0 marks an empty ListenerHandle.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace event_detail

void EventBase::AddPersistent(Ref<Object> target, const MethodInfo* method, Arg argument,
                              bool dynamic) {
  // Copied and then swapped in, not changed in place: an Invoke under way still iterates the old
  // list.
  auto next = m_persistent ? std::make_shared<std::vector<Persistent>>(*m_persistent)
                           : std::make_shared<std::vector<Persistent>>();
  next->push_back({std::move(target), method, std::move(argument), dynamic});
  m_persistent = std::move(next);
}

void EventBase::InvokePersistent(const std::vector<Persistent>& entries, const Arg& eventArg) {
  for (const Persistent& p : entries) {
    Object* target = p.target.get();
    if (!target || !p.method) continue;
    GuardedCall(target, "an event listener",
                [&] { p.method->invoke(*target, p.dynamic ? eventArg : p.argument); });
  }
}
