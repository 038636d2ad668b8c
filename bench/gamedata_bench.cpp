// Round trips of the default game data: in memory, and through the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/alloc_counter.h"
#include "meta/GameDataCodec.h"
#include "meta/SaveLoadData.h"
#include "platform/core/world.h"

namespace {

// The reference serializer's in-memory round trip on the same machine.
constexpr double kReferenceMicroseconds = 460.0;

template <class RoundTrip>
void Measure(benchmark::State& state, RoundTrip roundTrip) {
  const auto start = std::chrono::steady_clock::now();
  state.counters["allocations_per_round_trip"] = AllocationsPerIteration(state, roundTrip);
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  const double perTrip = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["us_per_round_trip"] = perTrip;
  state.counters["ratio_to_460us"] = perTrip / kReferenceMicroseconds;
}

void GameDataRoundTripInMemory(benchmark::State& state) {
  const GameData data;
  Measure(state, [&] {
    Nrbf::WriteResult bytes = GameDataCodec::Encode(data);
    GameDataCodec::DecodeResult back = GameDataCodec::Decode(*bytes.bytes);
    benchmark::DoNotOptimize(back.data);
  });
}
BENCHMARK(GameDataRoundTripInMemory);

void GameDataRoundTripThroughTheFile(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  World world(WorldOptions{folder, {}, 1});  // the game-data file lives in its data folder
  const GameData data;
  Measure(state, [&] {
    SaveLoadData::SaveData(data);
    GameDataLoadResult back = SaveLoadData::LoadData();
    benchmark::DoNotOptimize(back.data);
  });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(GameDataRoundTripThroughTheFile)->UseRealTime();

}  // namespace
