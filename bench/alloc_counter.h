#pragma once
// Heap allocations counted by the benchmark binary's replaced operator new.
#include <atomic>
#include <cstdint>

std::uint64_t HeapAllocations();
