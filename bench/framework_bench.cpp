/*
 * Measures one run of the game manager's tick list at three sizes. Each entry only raises a
 * counter, so the time is mostly the list's own cost.
 */
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "framework/GameManager.h"
#include "framework/IUpdateOptimizer.h"
#include "platform/core.h"

namespace {

class Counter : public Behaviour, public IUpdateOptimizer {
 public:
  int ticks = 0;
  void AddUpdate() override { JoinTickList(*this); }
  void RemoveUpdate() override { LeaveTickList(*this); }
  void TickUpdate() override { ++ticks; }
};

void BM_TickList(benchmark::State& state) {
  World world;
  auto* gm = GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
  const int n = static_cast<int>(state.range(0));
  std::vector<Counter*> counters;
  for (int i = 0; i < n; ++i) {
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    c->AddUpdate();
    counters.push_back(c);
  }
  // Run is called directly rather than through World::Tick, which keeps the rest of a frame out of
  // the figures.
  state.counters["allocs_per_run"] =
      AllocationsPerIteration(state, [&] { gm->m_TickUpdate.Run(); });
  // Read after the loop has run: 1000 entries in 5 us give 5 ns each.
  state.counters["ns_per_entry"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickList)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
