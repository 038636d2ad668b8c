#pragma once
// Keeps the started routines of a World and resumes them at their phase of the frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

class Behaviour;

struct RoutineState {
  std::uint64_t id = 0;
  Ref<Behaviour> owner;
  const Behaviour* ownerIdentity = nullptr;
  std::coroutine_handle<> root;  // owned; destroying it destroys every awaited child too
  std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
  std::exception_ptr* rootException = nullptr;

  WaitKind wait = WaitKind::None;
  double duration = 0;
  double elapsed = 0;
  std::int64_t startFrame = 0;
  std::int64_t startFixedStep = 0;
  const std::function<bool()>* until = nullptr;
  const CustomWait* custom = nullptr;

  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  Coroutine Start(Behaviour& owner, Routine routine);
  void Stop(Coroutine handle);
  void StopAllOf(const Behaviour& owner);
  bool IsRunning(Coroutine handle) const;
  std::size_t Count() const;

  // Frame phases.
  void ResumeFrameWaits();  // next frame, timed, until, custom
  void ResumeFixedStepWaits();
  void ResumeEndOfFrameWaits();
  void StopAll();

 private:
  void Resume(RoutineState& s);
  void Finalize(RoutineState& s);
  void Compact();
  template <class Due>
  void ResumeWaiting(Due due);

  std::vector<std::unique_ptr<RoutineState>> m_routines;
  std::vector<RoutineState*> m_scratch;
  std::uint64_t m_nextId = 1;
  int m_depth = 0;  // nesting of resume passes; compaction only at the outermost
};
