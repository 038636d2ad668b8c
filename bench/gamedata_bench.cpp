// Round trips of the default game data: in memory, and through the file. Given the reference
// serializer's time for the same round trip on this machine (QV_REFERENCE_US, or the
// --reference_us argument), the in-memory case also reports how many times faster it is.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/alloc_counter.h"
#include "meta/GameDataCodec.h"
#include "meta/SaveLoadData.h"
#include "platform/core/world.h"

namespace {

std::optional<double> ReferenceMicroseconds() {
  const char* text = std::getenv("QV_REFERENCE_US");
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value > 0)) return std::nullopt;
  return value;
}

template <class RoundTrip>
double Measure(benchmark::State& state, RoundTrip roundTrip) {
  const auto start = std::chrono::steady_clock::now();
  state.counters["allocations_per_round_trip"] = AllocationsPerIteration(state, roundTrip);
  const std::chrono::duration<double, std::micro> elapsed =
      std::chrono::steady_clock::now() - start;
  const double perTrip = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["us_per_round_trip"] = perTrip;
  return perTrip;
}

// One codec and one byte buffer for the whole run, as a game keeps them; every round trip reads
// back into a new graph.
void GameDataRoundTripInMemory(benchmark::State& state) {
  const GameData data;
  GameDataCodec::Codec codec;
  std::string bytes;
  const double perTrip = Measure(state, [&] {
    codec.Encode(data, bytes);
    GameDataCodec::DecodeResult back = codec.Decode(bytes);
    benchmark::DoNotOptimize(back.data);
  });
  if (const std::optional<double> reference = ReferenceMicroseconds()) {
    state.counters["reference_us"] = *reference;
    state.counters["times_faster_than_reference"] = *reference / perTrip;
  }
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
