/*
 * Drives coroutines by recording what each one waits for and resuming its innermost frame once the
 * wait is over. Start runs a routine to its first wait, where SetWait fills in its RoutineState;
 * the frame, fixed-step and end-of-frame passes then test that state and call Resume. Stopping and
 * finishing both lead to Finalize, which destroys the coroutine frame, while the state entry stays
 * in m_routines until Compact or StopAll removes it.
 */
#include "platform/core/routine.h"

#include <cassert>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace routine_detail {

// Runs at a coroutine's final suspend. An awaited child hands control straight to its parent,
// which becomes the leaf again; a root has no continuation, so it marks the whole routine finished
// and control returns to Resume.
std::coroutine_handle<> PromiseBase::Finish() noexcept {
  if (continuation) {
    if (state) state->leaf = continuation;
    return continuation;
  }
  if (state) state->finished = true;
  return std::noop_coroutine();
}

void SetLeaf(RoutineState* state, std::coroutine_handle<> leaf) {
  if (state) state->leaf = leaf;
}

void SetWait(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, double duration,
             const std::function<bool()>* until, const CustomWait* custom) {
  if (!state) {
    Log::Error("A routine waited outside StartCoroutine; it will never resume");
    return;
  }
  state->leaf = leaf;
  state->wait = kind;
  state->duration = duration;
  state->elapsed = 0;
  state->startFrame = Time::frameCount();
  state->startFixedStep = World::Current().FixedStepCount();
  // Both pointers are borrowed from the awaited object, which must outlive the wait.
  state->until = until;
  state->custom = custom;
}

}  // namespace routine_detail

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto handle = routine.Release();
  auto state = std::make_unique<RoutineState>();
  state->id = m_nextId++;
  state->owner = Ref<Behaviour>(&owner);
  state->ownerIdentity = &owner;
  state->root = handle;
  state->leaf = handle;
  state->rootException = &handle.promise().exception;
  handle.promise().state = state.get();
  RoutineState& s = *state;
  m_routines.push_back(std::move(state));
  Coroutine result{s.id};
  ++m_depth;
  Resume(s);
  --m_depth;
  return result;
}

void RoutineScheduler::Resume(RoutineState& s) {
  assert(!s.running && s.root && "a routine resumed while running or after its end");
  s.wait = WaitKind::None;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  // An uncaught exception from an awaited child is rethrown in its parent, so what escapes them
  // all ends up in the root's promise. It must be reported before Finalize, which destroys that
  // promise.
  if (s.finished && *s.rootException)
    GuardedCall(s.owner.get(), "a routine", [&] { std::rethrow_exception(*s.rootException); });
  if (s.finished || s.stopped) Finalize(s);
}

void RoutineScheduler::Finalize(RoutineState& s) {
  // A routine that stops itself is still executing, and its frame cannot be destroyed then; Resume
  // calls this again once it has suspended.
  if (s.running || !s.root) return;
  s.finished = true;
  auto root = std::exchange(s.root, {});
  root.destroy();
}

void RoutineScheduler::Stop(Coroutine handle) {
  for (auto& s : m_routines)
    if (s->id == handle.id && !s->finished) {
      s->stopped = true;
      Finalize(*s);
    }
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
  // Compares addresses, because the owner Ref already reads null once the Behaviour is destroyed.
  for (auto& s : m_routines)
    if (s->ownerIdentity == &owner && !s->finished) {
      s->stopped = true;
      Finalize(*s);
    }
}

void RoutineScheduler::StopAll() {
  for (auto& s : m_routines) {
    s->stopped = true;
    s->running = false;
    Finalize(*s);
  }
  m_routines.clear();
}

bool RoutineScheduler::IsRunning(Coroutine handle) const {
  for (auto& s : m_routines)
    if (s->id == handle.id) return !s->finished && !s->stopped;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (auto& s : m_routines) n += (!s->finished && !s->stopped) ? 1 : 0;
  return n;
}

void RoutineScheduler::ResumeFrameWaits() {
  const std::int64_t frame = Time::frameCount();
  // Full precision: summed float steps drift by a frame over long waits.
  const World& world = World::Current();
  const double dt = world.DeltaTime();
  const double unscaled = world.UnscaledDeltaTime();
  ++m_depth;
  const std::size_t count = m_routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& s = *m_routines[i];
    // A wait begun in this frame is not counted yet. Seconds(0.5) begun in frame 10 with a dt of
    // 0.25 has an elapsed time of 0.25 in frame 11 and 0.5 in frame 12.
    if (s.finished || s.stopped || s.running || s.startFrame == frame) continue;
    bool due = false;
    switch (s.wait) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::GameTime:
        s.elapsed += dt;
        due = TimeReached(s.elapsed, s.duration);
        break;
      case WaitKind::RealTime:
        s.elapsed += unscaled;
        due = TimeReached(s.elapsed, s.duration);
        break;
      case WaitKind::Until:
        // A condition that throws ends its routine.
        if (!GuardedCall(s.owner.get(), "a routine's wait condition",
                         [&] { due = !s.until || (*s.until)(); })) {
          s.stopped = true;
          Finalize(s);
        }
        break;
      case WaitKind::Custom:
        due = !s.custom || s.custom->isDone();
        break;
      default:
        break;
    }
    if (due && !s.stopped) Resume(s);
  }
  --m_depth;
  Compact();
}

// Resumes the routines due when the pass begins; one stopped or finished by an earlier one in
// the same pass is left alone.
template <class Due>
void RoutineScheduler::ResumeWaiting(Due due) {
  // The due list is fixed before anything runs, so a routine that waits for EndOfFrame again is
  // not resumed twice in one pass.
  m_scratch.clear();
  for (auto& s : m_routines)
    if (!s->finished && !s->stopped && !s->running && due(*s)) m_scratch.push_back(s.get());
  ++m_depth;
  for (std::size_t i = 0; i < m_scratch.size(); ++i)
    if (!m_scratch[i]->stopped && !m_scratch[i]->finished) Resume(*m_scratch[i]);
  --m_depth;
  Compact();
}

void RoutineScheduler::ResumeFixedStepWaits() {
  const std::int64_t step = World::Current().FixedStepCount();
  ResumeWaiting([step](const RoutineState& s) {
    // A wait begun at step 7 is due once the count reaches 8.
    return s.wait == WaitKind::FixedStep && s.startFixedStep < step;
  });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  ResumeWaiting([](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  // Enclosing passes still hold indices and raw pointers to the entries of m_routines, so erasing
  // has to wait for depth 0.
  if (m_depth > 0) return;
  std::erase_if(m_routines,
                [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->root; });
}
