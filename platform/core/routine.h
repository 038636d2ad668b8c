#pragma once
// Routines: C++20 coroutines resumed by the engine's frame loop.
//
//   Routine Door::Open() { co_await Seconds(0.5f); ... }
//   StartCoroutine(Open());
//
// A routine runs at once up to its first wait. A routine may await another one and get its
// result: `int n = co_await Count();` where Count returns Task<int>.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

struct RoutineState;

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  GameTime,
  RealTime,
  Until,
  FixedStep,
  EndOfFrame,
  Custom
};

// Something a routine can wait on that the engine polls each frame (loads, requests).
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool isDone() const = 0;
};

namespace routine_detail {

struct PromiseBase {
  RoutineState* state = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() { exception = std::current_exception(); }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      return h.promise().Finish();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  std::coroutine_handle<> Finish() noexcept;
};

// Records what the innermost routine waits on.
void SetWait(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double duration = 0,
             const std::function<bool()>* until = nullptr, const CustomWait* custom = nullptr);
void SetLeaf(RoutineState* state, std::coroutine_handle<> leaf);

template <class Derived>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

}  // namespace routine_detail

template <class T = void>
class Task;

template <class T>
struct TaskPromise : routine_detail::PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  void return_value(T v) { value.emplace(std::move(v)); }
};

template <>
struct TaskPromise<void> : routine_detail::PromiseBase {
  Task<void> get_return_object();
  void return_void() {}
};

// Owns a coroutine frame until the engine takes it (StartCoroutine) or it is awaited.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : m_handle(h) {}
  Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  Handle Release() { return std::exchange(m_handle, {}); }

  // Awaiting a routine from another: it runs at once and hands back its result when it ends.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto& child = m_handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    routine_detail::SetLeaf(child.state, m_handle);
    return m_handle;
  }
  T await_resume() {
    if (!m_handle) {
      if constexpr (std::is_void_v<T>)
        return;
      else
        return T{};
    }
    auto& p = m_handle.promise();
    if (p.exception) std::rethrow_exception(p.exception);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }

 private:
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}

using Routine = Task<void>;

// Handle to a started routine, for StopCoroutine. Empty when the start was refused.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// ---- Waits. Each can be kept and awaited again and again.

struct NextFrame : routine_detail::WaitAwaiter<NextFrame> {
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::NextFrame);
  }
};

// Game time: stands still while the time scale is 0.
struct Seconds : routine_detail::WaitAwaiter<Seconds> {
  explicit Seconds(double t) : seconds(t) {}
  double seconds;
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::GameTime, seconds);
  }
};

struct RealSeconds : routine_detail::WaitAwaiter<RealSeconds> {
  explicit RealSeconds(double t) : seconds(t) {}
  double seconds;
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::RealTime, seconds);
  }
};

// Checked once a frame from the next frame on.
struct Until : routine_detail::WaitAwaiter<Until> {
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::Until, 0, &predicate);
  }
};

struct FixedStep : routine_detail::WaitAwaiter<FixedStep> {
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::FixedStep);
  }
};

struct EndOfFrame : routine_detail::WaitAwaiter<EndOfFrame> {
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::EndOfFrame);
  }
};

// Awaits a CustomWait (a load, a request) until it reports done.
struct WaitFor : routine_detail::WaitAwaiter<WaitFor> {
  explicit WaitFor(const CustomWait& w) : wait(&w) {}
  const CustomWait* wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    routine_detail::SetWait(h.promise().state, h, WaitKind::Custom, 0, nullptr, wait);
  }
};
