#pragma once
// Heap allocations counted by the benchmark binary's replaced operator new.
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
