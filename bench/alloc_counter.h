#pragma once
// Heap allocations counted by the benchmark binary's replaced operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

std::uint64_t HeapAllocations();

// Heap allocations made while `f` runs.
template <class F>
std::uint64_t AllocationsDuring(F&& f) {
  const std::uint64_t before = HeapAllocations();
  f();
  return HeapAllocations() - before;
}

// Runs `f` once per iteration of `state` and gives the heap allocations per iteration.
template <class F>
double AllocationsPerIteration(benchmark::State& state, F&& f) {
  std::uint64_t allocations = 0;
  for (auto _ : state) allocations += AllocationsDuring(f);
  const auto iterations = std::max<benchmark::IterationCount>(state.iterations(), 1);
  return static_cast<double>(allocations) / static_cast<double>(iterations);
}
