#pragma once
// Event lists: entries wired in the scene (persistent) plus listeners added at run time.
// Invoke runs over a snapshot: scene entries first, then run-time ones, skipping dead targets.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/guarded_call.h"
#include "platform/core/ref.h"

struct MethodInfo;

struct ListenerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace event_detail {
std::uint64_t NextListenerId();
}  // namespace event_detail

class EventBase {
 public:
  struct Persistent {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    Arg argument;
    bool dynamic = false;  // passes the event's own first argument instead of the constant
  };

  virtual ~EventBase() = default;

  void AddPersistent(Ref<Object> target, const MethodInfo* method, Arg argument,
                     bool dynamic = false);
  // The scene's entries, for copying and saving the wiring.
  std::vector<Persistent> PersistentEntries() const {
    return m_persistent ? *m_persistent : std::vector<Persistent>();
  }
  int GetPersistentEventCount() const {
    return m_persistent ? static_cast<int>(m_persistent->size()) : 0;
  }
  // The wiring arity the event can hand to dynamic entries (kind of its first argument).
  virtual ArgKind DynamicKind() const = 0;

 protected:
  static void InvokePersistent(const std::vector<Persistent>& entries, const Arg& eventArg);
  std::shared_ptr<const std::vector<Persistent>> m_persistent;
};

template <class... Args>
class Event : public EventBase {
 public:
  using Function = std::function<void(Args...)>;

  ListenerHandle AddListener(Function fn) { return Add(std::move(fn), Ref<Object>(), nullptr, {}); }

  // A member listener, removable by target and method.
  template <class T>
  ListenerHandle AddListener(T* target, void (T::*method)(Args...)) {
    Ref<Object> ref(static_cast<Object*>(target));
    return Add([target, method](Args... a) { (target->*method)(a...); }, ref, target,
               MethodKey(method));
  }

  void RemoveListener(ListenerHandle handle) {
    RemoveIf([&](const Listener& l) { return l.id == handle.id; });
  }
  template <class T>
  void RemoveListener(T* target, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    RemoveIf([&](const Listener& l) { return l.target == target && l.method == key; });
  }
  // Run-time listeners only; the scene's entries stay.
  void RemoveAllListeners() { m_listeners.reset(); }
  int ListenerCount() const { return m_listeners ? static_cast<int>(m_listeners->size()) : 0; }

  void Invoke(Args... args) const {
    // Both lists are taken before anything runs: what an entry adds or removes counts from the
    // next call on.
    auto persistent = m_persistent;
    auto listeners = m_listeners;
    if (persistent) {
      if constexpr (sizeof...(Args) > 0)
        InvokePersistent(*persistent, FirstArg(args...));
      else
        InvokePersistent(*persistent, Arg());
    }
    if (!listeners) return;
    // One that throws is logged; the other listeners still run.
    for (const Listener& l : *listeners) {
      if (l.hasTarget && !l.targetRef) continue;
      GuardedCall(l.targetRef.get(), "an event listener", [&] { l.fn(args...); });
    }
  }

  ArgKind DynamicKind() const override {
    if constexpr (sizeof...(Args) == 0)
      return ArgKind::None;
    else
      return ArgTraits<std::tuple_element_t<0, std::tuple<Args...>>>::Kind();
  }

 private:
  using Key = std::array<char, 2 * sizeof(void*)>;
  struct Listener {
    std::uint64_t id;
    Function fn;
    Ref<Object> targetRef;
    bool hasTarget;
    const void* target;
    Key method;
  };

  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }

  template <class A, class... Rest>
  static Arg FirstArg(const A& a, const Rest&...) {
    return ToArg(a);
  }

  ListenerHandle Add(Function fn, Ref<Object> targetRef, const void* target, Key method) {
    auto next = m_listeners ? std::make_shared<std::vector<Listener>>(*m_listeners)
                            : std::make_shared<std::vector<Listener>>();
    std::uint64_t id = event_detail::NextListenerId();
    next->push_back({id, std::move(fn), targetRef, target != nullptr, target, method});
    m_listeners = std::move(next);
    return {id};
  }

  template <class Pred>
  void RemoveIf(Pred pred) {
    if (!m_listeners) return;
    auto next = std::make_shared<std::vector<Listener>>(*m_listeners);
    std::erase_if(*next, pred);
    if (next->empty())
      m_listeners.reset();
    else
      m_listeners = std::move(next);
  }

  std::shared_ptr<const std::vector<Listener>> m_listeners;
};
