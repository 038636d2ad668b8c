#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "platform/core.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace {

void StaticBox(const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create("Static");
  go->transform().position(center);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->navigationStatic = true;
}

// A level the size of the demo's: a 60 x 60 m floor and a dozen walls, three rows of four,
// lying alternately across and along the level.
void BuildLevel() {
  StaticBox({0, -0.5f, 0}, {60, 1, 60});
  for (int i = 0; i < 12; ++i) {
    const Vector3 center{-22.5f + static_cast<float>(i % 4) * 15.f, 1.f,
                         -20.f + static_cast<float>(i / 4) * 20.f};
    StaticBox(center, i % 2 == 0 ? Vector3{12, 2, 1} : Vector3{1, 2, 10});
  }
}

void BM_NavMeshBakeOfADemoLevel(benchmark::State& state) {
  World world;
  world.LoadSceneNow("Level", BuildLevel);
  NavMeshWorld& nav = *NavMeshWorld::Current();
  for (auto _ : state) nav.Bake();
  benchmark::DoNotOptimize(nav.HasMesh());
}
BENCHMARK(BM_NavMeshBakeOfADemoLevel)->Unit(benchmark::kMillisecond);

// Paths between points spread over the level, most of them around one wall or more.
void BM_NavMeshPathQueriesOnADemoLevel(benchmark::State& state) {
  World world;
  world.LoadSceneNow("Level", BuildLevel);
  std::vector<std::pair<Vector3, Vector3>> trips;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const Vector3 from{-27.f + static_cast<float>(i) * 7.5f, 0,
                         -27.f + static_cast<float>(j) * 3.f};
      const Vector3 to{27.f - static_cast<float>(j) * 7.5f, 0, 27.f - static_cast<float>(i) * 3.5f};
      trips.emplace_back(from, to);
    }
  NavMeshPath path;
  for (const auto& [from, to] : trips) NavMesh::CalculatePath(from, to, path);  // warm-up
  state.counters["allocs_per_64_paths"] = AllocationsPerIteration(state, [&] {
    for (const auto& [from, to] : trips)
      benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, path));
  });
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(trips.size()));
}
BENCHMARK(BM_NavMeshPathQueriesOnADemoLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
