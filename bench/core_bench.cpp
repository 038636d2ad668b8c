/*
 * Measures idle frames, starting and resuming coroutines, and invoking an event. Each benchmark
 * builds its own World and sets up before its timed loop, which in three of them runs inside
 * AllocationsPerIteration.
 */
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/core.h"

namespace {

class Idle : public Behaviour {};

class Waiter : public Behaviour {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
};

void BM_FrameOfIdleBehaviours(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  world.LoadSceneNow("Idle", [n] {
    for (int i = 0; i < n; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
  });
  world.RunFrames(3);  // past the start phase
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { world.Tick(1 / 60.0); });
  // Must follow the timed loop, which settles the iteration count. The inverted rate is seconds
  // per behaviour: 1000 behaviours in a 20 us frame give 20 ns.
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StartRoutines(benchmark::State& state) {
  World world;
  auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Loop());
    // Only the starts are timed. Stopping the endless routines here keeps 10000 more from piling
    // up with each iteration.
    state.PauseTiming();
    w->StopAllCoroutines();
    world.Tick(1 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartRoutines)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
  World world;
  auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) w->StartCoroutine(w->Loop());
  // Untimed frames take the routines past their start, so the loop measures resuming.
  world.RunFrames(2);
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { world.Tick(1 / 60.0); });
}
BENCHMARK(BM_ResumeRoutines)->Unit(benchmark::kMicrosecond);

void BM_InvokeEvent100Listeners(benchmark::State& state) {
  World world;
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 100; ++i) e.AddListener([&sum](int v) { sum += v; });
  state.counters["allocs_per_invoke"] = AllocationsPerIteration(state, [&] {
    e.Invoke(1);
    // Keeps the compiler from treating the sum as unused and dropping the work.
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_InvokeEvent100Listeners);

}  // namespace
