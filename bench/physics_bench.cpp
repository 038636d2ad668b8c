/*
 * Measures a field of dropped bodies in two ways: the cost of a whole world tick, and the cost of
 * short raycasts fired among them. Both cases build the field in their own World and run it for
 * three seconds first, so the drop stays out of the measurement. The measured work then goes to
 * AllocationsPerIteration as a lambda, and its result becomes a counter.
 */
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/core.h"
#include "platform/physics/physics.h"

namespace {

// Bodies of the three shapes dropped on one floor and left to settle.
void BuildField(int bodies) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().position({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
  const int perRow = 20;
  for (int i = 0; i < bodies; ++i) {
    GameObject* go = GameObject::Create("Body");
    // Integer division picks the row: body 47 starts in column 7 of row 2, at x = -4.5, y = 2.5, z
    // = -8.
    go->transform().position(
        {(i % perRow) * 1.5f - 15.f, 1.f + (i % 7) * 0.3f, (i / perRow) * 1.5f - 11.f});
    go->AddComponent<Rigidbody>();
    switch (i % 3) {
      case 0:
        go->AddComponent<SphereCollider>();
        break;
      case 1:
        go->AddComponent<BoxCollider>();
        break;
      default:
        go->AddComponent<CapsuleCollider>();
        break;
    }
  }
  // A few trigger volumes that bodies stand in, so stay hooks run too.
  for (int i = 0; i < 10; ++i) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().position({i * 3.f - 15.f, 0.5f, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
  }
}

void BM_PhysicsFrameOfBodiesOnAFloor(benchmark::State& state) {
  World world;
  const int bodies = static_cast<int>(state.range(0));
  world.LoadSceneNow("Field", [bodies] { BuildField(bodies); });
  world.RunFor(3);  // settled
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { world.Tick(0.02); });  // one fixed step
}
BENCHMARK(BM_PhysicsFrameOfBodiesOnAFloor)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_PhysicsGroundProbesAmongBodies(benchmark::State& state) {
  World world;
  world.LoadSceneNow("Field", [] { BuildField(300); });
  world.RunFor(3);
  RaycastHit hit;
  state.counters["allocs_per_400_rays"] = AllocationsPerIteration(state, [&] {
    for (int i = 0; i < 200; ++i) {
      // The 0.7 shift starts the rays between spawn columns, 1.5 apart. The downward ray ends at y
      // = -0.1, just past the floor's top at 0.
      const Vector3 origin((i % 20) * 1.5f - 15.f + 0.7f, 0.2f, (i / 20) * 1.5f - 11.f);
      benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::down(), hit, 0.3f, ~0,
                                                QueryTriggerInteraction::Ignore));
      benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::forward(), hit, 1.f, ~0,
                                                QueryTriggerInteraction::Ignore));
    }
  });
  // 200 origins with two rays each make the 400; change it together with the loop.
  state.counters["rays"] = benchmark::Counter(static_cast<double>(state.iterations()) * 400,
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsGroundProbesAmongBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
