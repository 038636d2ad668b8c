#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/content/content.h"
#include "platform/core.h"

namespace {

// A steady-state frame of the demo game's first scene (with the controller scene it adds).
void BM_DemoSceneFrame(benchmark::State& state) {
  WorldOptions options;
  options.contentFolder = QV_CONTENT;
  World world(options);
  InstallContent(world);
  SceneManager::LoadScene(0);
  world.RunFor(5);  // past loading and level start-up
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsDuring([&] { world.Tick(1 / 60.0); });
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["objects"] = [] {
    int n = 0;
    World::Current().ForEachObject([&](GameObject&) { ++n; });
    return static_cast<double>(n);
  }();
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
