// One frame of a level with the player and 200 other characters on the humanoid mover, and the
// heap allocations that Move itself makes once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "characters/CharacterController.h"
#include "characters/ControllerInputManager.h"
#include "characters/Grounder.h"
#include "characters/m_AnimatorSetBool.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/physics/physics.h"
#include "presentation/CameraManager.h"

namespace {

constexpr int kGround = 8;
constexpr int kWalls = 9;
constexpr int kCharacters = 200;

// Stands in for a guard: one Move per frame along a slowly swinging heading.
class Walker : public Behaviour {
 public:
  _Vantle::CharacterController* mover = nullptr;
  float phase = 0;
  std::uint64_t moves = 0;
  std::uint64_t allocations = 0;

  void Update() override {
    phase += Time::deltaTime();
    const Vector3 direction(std::sin(phase * 0.7f), 0, std::cos(phase * 0.7f));
    const std::uint64_t before = HeapAllocations();
    mover->Move(direction * 0.9f, false);
    allocations += HeapAllocations() - before;
    ++moves;
  }
};

void BuildController(RuntimeAnimatorController& c) {
  using P = AnimatorControllerParameterType;
  for (const char* f : {"Walk", "Turn", "Run", "JumpHeight", "JumpForward", "AngleDeltaRad"})
    c.AddParameter(f, P::Float);
  for (const char* b : {"OnGround", "CanMove", "Jumping", "Interacting"})
    c.AddParameter(b, P::Bool);
  AnimatorLayerBuilder base = c.AddLayer("Base Layer");
  base.AddState("Locomotion")
      .BlendBy("Run")
      .BlendChild(0, {0, 0, 0})
      .BlendChild(3, {0, 0, 1.5f})
      .BlendChild(100, {0, 0, 5});
  base.AddState("Jump", 1.f, false).AddBehaviour<m_AnimatorSetBool>([](m_AnimatorSetBool& b) {
    b.BoolString = "Jumping";
    b.BoolEnterValue = true;
    b.BoolUpdate = true;
  });
  base.AddState("Land", 0.3f, false).AddTransition("Locomotion").ExitTime(1).FixedDuration(0.1f);
  base.AddState("RunLand", 0.3f, false).AddTransition("Locomotion").ExitTime(1).FixedDuration(0.1f);
  base.DefaultState("Locomotion");
}

struct Level {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::unique_ptr<_Vantle::Grounder> grounder = std::make_unique<_Vantle::Grounder>();
  std::vector<_Vantle::CharacterController*> movers;
  std::vector<Walker*> walkers;

  _Vantle::CharacterController* AddCharacter(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().position(at);
    go->AddComponent<Rigidbody>();
    go->AddComponent<Animator>()->runtimeAnimatorController(controller.get());
    auto* mover = go->AddComponent<_Vantle::CharacterController>();
    mover->m_Grounder = Ref<_Vantle::Grounder>(grounder.get());
    mover->GroundMask = 1 << kGround;
    mover->ForwardMask = 1 << kWalls;
    mover->ForwarCastHeight = 0.5f;
    mover->ForwarCastDistance = 0.6f;
    movers.push_back(mover);
    return mover;
  }

  Level() {
    BuildController(*controller);
    grounder->GroundCheckOffset = {{0, 0, 0.15f}, {0.1f, 0, -0.1f}, {-0.1f, 0, -0.1f}};

    GameObject* ground = GameObject::Create("Ground");
    ground->layer = kGround;
    ground->transform().position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    for (int i = 0; i < 20; ++i) {
      GameObject* wall = GameObject::Create("Wall");
      wall->layer = kWalls;
      wall->transform().position({-95.f + 10.f * static_cast<float>(i), 1, 12});
      wall->AddComponent<BoxCollider>()->size = {4, 2, 0.5f};
    }

    GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    auto* brain = camera->AddComponent<CameraBrain>();
    auto* cameras = GameObject::Create("Cameras")->AddComponent<_Vantle::CameraManager>();
    cameras->InitFromGameManager = false;
    cameras->CameraBrain = Ref<CameraBrain>(brain);

    _Vantle::CharacterController* player = AddCharacter("Player", {0, 0, -20});
    player->gameObject().AddComponent<_Vantle::ControllerInputManager>();
    InputInjector::SetAxis("Vertical", 1);
    InputInjector::SetAxis("Horizontal", 0.3f);

    for (int i = 0; i < kCharacters; ++i) {
      const float x = -100.f + 10.f * static_cast<float>(i % 20);
      const float z = -40.f + 8.f * static_cast<float>(i / 20);
      auto* walker = AddCharacter("Guard", {x, 0, z})->gameObject().AddComponent<Walker>();
      walker->mover = movers.back();
      walker->phase = static_cast<float>(i);
      walkers.push_back(walker);
    }
    for (int i = 0; i < 120; ++i) world.Tick(1 / 60.0);  // warm-up: everyone grounded and moving
    for (Walker* w : walkers) w->moves = w->allocations = 0;
  }

  std::uint64_t MoveAllocations() const {
    std::uint64_t n = 0;
    for (const Walker* w : walkers) n += w->allocations;
    return n;
  }
  std::uint64_t Moves() const {
    std::uint64_t n = 0;
    for (const Walker* w : walkers) n += w->moves;
    return n;
  }
};

void BM_MoverFrame(benchmark::State& state) {
  Level level;
  std::uint64_t frameAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = HeapAllocations();
    level.world.Tick(1 / 60.0);
    frameAllocations += HeapAllocations() - before;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["characters"] = kCharacters + 1;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
  state.counters["allocs_per_move"] =
      static_cast<double>(level.MoveAllocations()) / static_cast<double>(level.Moves());
  if (level.MoveAllocations() > 0) state.SkipWithError("Move allocated on the heap after warm-up");
}
BENCHMARK(BM_MoverFrame)->Unit(benchmark::kMicrosecond);

// Move alone, outside the frame, on every warm mover (player included).
void BM_MoverMove(benchmark::State& state) {
  Level level;
  std::uint64_t allocations = 0;
  const Vector3 direction = Vector3(0.3f, 0, 1).normalized();
  for (auto _ : state) {
    const std::uint64_t before = HeapAllocations();
    for (auto* mover : level.movers) mover->Move(direction, false);
    allocations += HeapAllocations() - before;
  }
  const double moves =
      static_cast<double>(state.iterations()) * static_cast<double>(level.movers.size());
  state.counters["ns_per_move"] =
      benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_move"] = static_cast<double>(allocations) / moves;
  if (allocations > 0) state.SkipWithError("Move allocated on the heap after warm-up");
}
BENCHMARK(BM_MoverMove);

}  // namespace
