/*
 * Runs a target routine inside a wrapper routine that notes its values and its end in shared
 * state.
 */
#include "services/CoroutineWithData.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

CoroutineWithData::CoroutineWithData(Behaviour& owner, const std::function<Routine(Sink)>& target) {
  // The sink holds the state weakly, so a sink that outlives both wrapper and routine drops its
  // value instead of keeping the state alive.
  std::weak_ptr<State> weak = m_state;
  Routine routine = target([weak](bool value) {
    if (auto state = weak.lock()) state->result = value;
  });
  coroutine = owner.StartCoroutine(m_state->Run(m_state, std::move(routine)));
  if (!coroutine) m_state->done = true;
}

Routine CoroutineWithData::State::Run(std::shared_ptr<State> self, Routine target) {
  // A target that throws still ends the wait of whoever waits on the wrapper.
  try {
    co_await std::move(target);
  } catch (const std::exception& e) {
    Log::Error(std::string("CoroutineWithData: the routine failed: ") + e.what());
  }
  self->done = true;
}
