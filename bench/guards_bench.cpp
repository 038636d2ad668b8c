#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "characters/AIController.h"
#include "characters/AIState.h"
#include "characters/CharacterController.h"
#include "characters/Grounder.h"
#include "characters/LookForPlayerCondition.h"
#include "characters/PatrolAction.h"
#include "characters/WayPointGenerator.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/ik/look_at_ik.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGuards = 50;
constexpr int kGroundLayer = 8;

void StaticBox(const Vector3& center, const Vector3& size, int layer = 0) {
  GameObject* go = GameObject::Create("Static");
  go->transform().position(center);
  go->layer = layer;
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->navigationStatic = true;
}

// What the guards share: their animator, ground probe and behaviour assets.
struct GuardAssets {
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::unique_ptr<_Vantle::Grounder> grounder = std::make_unique<_Vantle::Grounder>();
  std::unique_ptr<_Vantle::AIState> marker = std::make_unique<_Vantle::AIState>();
  std::unique_ptr<_Vantle::AIState> patrol = std::make_unique<_Vantle::AIState>();
  std::unique_ptr<_Vantle::PatrolAction> walk = std::make_unique<_Vantle::PatrolAction>();
  std::unique_ptr<_Vantle::LookForPlayerCondition> look =
      std::make_unique<_Vantle::LookForPlayerCondition>();

  GuardAssets() {
    using P = AnimatorControllerParameterType;
    for (const char* f : {"Walk", "Turn", "Run", "JumpHeight", "JumpForward", "AngleDeltaRad"})
      controller->AddParameter(f, P::Float);
    for (const char* b : {"OnGround", "CanMove", "Jumping", "Interacting", "LookingAround"})
      controller->AddParameter(b, P::Bool);
    AnimatorLayerBuilder base = controller->AddLayer("Base Layer");
    base.AddState("Locomotion")
        .BlendBy("Walk")
        .BlendChild(0, {0, 0, 0})
        .BlendChild(1, {0, 0, 1.5f});
    for (const char* state : {"Detect", "DetectFromBack"}) base.AddState(state);
    base.DefaultState("Locomotion");
    grounder->GroundCheckOffset = {Vector3(0, 0, 0)};
    look->viewRadius = 12.f;
    look->viewAngle = 90.f;
    look->hearCloseRadius = 1.f;
    look->hearFarRadius = 3.f;
    patrol->Actions.emplace_back(walk.get());
    // The player never gets caught here: a guard that sees it stays on patrol.
    patrol->Transitions.push_back({look.get(), marker.get(), marker.get()});
  }
};

// The demo's size: a 60 x 60 m floor, a dozen walls, a player in the middle, and guards each
// walking a square loop between the walls, some of them within sight of the player.
void BuildLevel(GuardAssets& assets) {
  StaticBox({0, -0.5f, 0}, {60, 1, 60}, kGroundLayer);
  for (int i = 0; i < 12; ++i) {
    const Vector3 center{-22.5f + static_cast<float>(i % 4) * 15.f, 1.f,
                         -20.f + static_cast<float>(i / 4) * 20.f};
    StaticBox(center, i % 2 == 0 ? Vector3{12, 2, 1} : Vector3{1, 2, 10});
  }
  auto* gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
  GameObject* player = GameObject::Create("Player");
  player->transform().position({0, 0, 0});
  gm->Player = player->AddComponent<Animator>();
  GameObject* box = GameObject::Create("DetectionBox");
  box->tag = "PlayerDetectionBox";
  box->transform().SetParent(&player->transform(), false);
  box->transform().localPosition({0, 1, 0});
  box->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
  gm->PlayerLookAtTarget = &box->transform();

  for (int g = 0; g < kGuards; ++g) {
    const Vector3 home{-25.f + static_cast<float>(g % 10) * 5.5f, 0,
                       -25.f + static_cast<float>(g / 10) * 12.f};
    auto* loop = GameObject::Create("Loop")->AddComponent<WayPointGenerator>();
    for (const Vector3& corner :
         {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 0, 3), Vector3(0, 0, 3)}) {
      GameObject* point = GameObject::Create("Waypoint");
      point->transform().position(home + corner);
      loop->waypoints.emplace_back(&point->transform());
    }
    GameObject* guard = GameObject::Create("Guard");
    guard->transform().position(home);
    guard->AddComponent<Rigidbody>();
    guard->AddComponent<Animator>()->runtimeAnimatorController(assets.controller.get());
    auto* mover = guard->AddComponent<_Vantle::CharacterController>();
    mover->UseRootMotion = false;
    mover->GroundMask = 1 << kGroundLayer;
    mover->m_Grounder = assets.grounder.get();
    auto* ai = guard->AddComponent<_Vantle::AIController>();
    ai->RemainInState = assets.marker.get();
    ai->CurrentState = assets.patrol.get();
    ai->Waypoints = loop;
    GameObject* eyes = GameObject::Create("Eyes");
    eyes->transform().SetParent(&guard->transform(), false);
    eyes->transform().localPosition({0, 1.6f, 0});
    ai->Eyes = &eyes->transform();
    GameObject* head = GameObject::Create("Head");
    head->transform().SetParent(&guard->transform(), false);
    head->AddComponent<LookAtIK>();
    GameObject* agent = GameObject::Create("Agent");
    agent->transform().SetParent(&guard->transform(), false);
    agent->AddComponent<NavMeshAgent>();
  }
}

// One frame of fifty guards perceiving the player and steering along their loops.
void BM_FiftyGuardsOneFrame(benchmark::State& state) {
  GuardAssets assets;
  World world;
  world.LoadSceneNow("Level", [&] { BuildLevel(assets); });
  for (int i = 0; i < 120; ++i) world.Tick(kFrame);  // warm-up: paths found, buffers grown
  state.counters["allocs_per_frame"] = AllocationsPerIteration(state, [&] { world.Tick(kFrame); });
}
BENCHMARK(BM_FiftyGuardsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
