// Benchmark entry point; counts every heap allocation so cases can report allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string_view>

#include "bench/alloc_counter.h"
#include "platform/core/log.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

std::uint64_t HeapAllocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return ::operator new(size, t);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// A --reference_us=N argument is taken out before the benchmark library sees it and handed to
// the cases that compare against it as QV_REFERENCE_US.
void TakeReferenceArgument(int& argc, char** argv) {
  constexpr std::string_view kFlag = "--reference_us=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(kFlag))
      setenv("QV_REFERENCE_US", argv[i] + kFlag.size(), 1);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetEcho(false);
  TakeReferenceArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
