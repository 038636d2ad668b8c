#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/demo_world.h"

namespace {

// A steady-state frame of the demo game's first scene (with the controller scene it adds).
void BM_DemoSceneFrame(benchmark::State& state) {
  DemoWorld demo;
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { demo.world.Tick(1 / 60.0); });
  int objects = 0;
  demo.world.ForEachObject([&](GameObject&) { ++objects; });
  state.counters["objects"] = objects;
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
