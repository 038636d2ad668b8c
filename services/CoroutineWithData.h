#pragma once
// Runs a routine on an owner and keeps the last value it produced, for a caller that waits on it:
//   CoroutineWithData cd(*this, [this](CoroutineWithData::Sink produce) { return Fetch(produce);
//   }); co_await WaitFor(cd); bool ok = cd.result().value_or(false);
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class CoroutineWithData : public CustomWait {
 public:
  // The target calls it with each value it produces; the last one is kept.
  using Sink = std::function<void(bool)>;

  // Starts at once. An owner that refuses the routine (inactive) leaves it done with no result.
  CoroutineWithData(Behaviour& owner, const std::function<Routine(Sink)>& target);

  // The last value produced; none before the first.
  std::optional<bool> result() const { return m_state->result; }
  // True once the target has ended, however it ended.
  bool isDone() const override { return m_state->done; }

  // The handle of the wrapper's own running routine.
  Coroutine coroutine;

 private:
  // Shared with the running routine, so either may end first.
  struct State {
    std::optional<bool> result;
    bool done = false;
    Routine Run(std::shared_ptr<State> self, Routine target);
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};
