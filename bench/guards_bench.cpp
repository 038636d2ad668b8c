#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "characters/AIController.h"
#include "characters/AIState.h"
#include "characters/CharacterController.h"
#include "characters/ChaseAction.h"
#include "characters/ChaseCondition.h"
#include "characters/Grounder.h"
#include "characters/LookForPlayerCondition.h"
#include "characters/PatrolAction.h"
#include "characters/WayPointGenerator.h"
#include "characters/WaypointPatrolTimer.h"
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
constexpr float kViewRadius = 12.f;
constexpr float kWaypointStay = 1.f;
constexpr int kWarmUpFrames = 1200;

// Waypoints keep this far from the walls, so the agents can stand on them.
constexpr float kWallClearance = 0.8f;

struct Wall {
  Vector3 center;
  Vector3 size;
};

// A dozen walls, three rows of four, lying alternately across and along the level.
std::vector<Wall> Walls() {
  std::vector<Wall> walls;
  for (int i = 0; i < 12; ++i)
    walls.push_back(
        {{-22.5f + static_cast<float>(i % 4) * 15.f, 1.f, -20.f + static_cast<float>(i / 4) * 20.f},
         i % 2 == 0 ? Vector3{12, 2, 1} : Vector3{1, 2, 10}});
  return walls;
}

// A point that falls on a wall is moved out across the wall's thin side, to the nearer face.
Vector3 BesideTheWalls(Vector3 point, const std::vector<Wall>& walls) {
  for (const Wall& wall : walls) {
    const Vector3 half = wall.size * 0.5f + Vector3(kWallClearance, 0, kWallClearance);
    const Vector3 off = point - wall.center;
    if (std::abs(off.x) >= half.x || std::abs(off.z) >= half.z) continue;
    if (wall.size.x < wall.size.z)
      point.x = wall.center.x + (off.x < 0 ? -half.x : half.x);
    else
      point.z = wall.center.z + (off.z < 0 ? -half.z : half.z);
  }
  return point;
}

void StaticBox(const Vector3& center, const Vector3& size, int layer = 0) {
  GameObject* go = GameObject::Create("Static");
  go->transform().position(center);
  go->layer = layer;
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->navigationStatic = true;
}

// What the guards share: their animator, ground probe and behaviour assets. A guard patrols
// until it sees the player, then chases it while it stays within chase range.
struct GuardAssets {
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::unique_ptr<_Vantle::Grounder> grounder = std::make_unique<_Vantle::Grounder>();
  std::unique_ptr<_Vantle::AIState> marker = std::make_unique<_Vantle::AIState>();
  std::unique_ptr<_Vantle::AIState> patrol = std::make_unique<_Vantle::AIState>();
  std::unique_ptr<_Vantle::AIState> chase = std::make_unique<_Vantle::AIState>();
  std::unique_ptr<_Vantle::PatrolAction> walk = std::make_unique<_Vantle::PatrolAction>();
  std::unique_ptr<_Vantle::ChaseAction> run = std::make_unique<_Vantle::ChaseAction>();
  std::unique_ptr<_Vantle::LookForPlayerCondition> look =
      std::make_unique<_Vantle::LookForPlayerCondition>();
  std::unique_ptr<_Vantle::ChaseCondition> inRange = std::make_unique<_Vantle::ChaseCondition>();

  GuardAssets() {
    using P = AnimatorControllerParameterType;
    for (const char* f : {"Walk", "Turn", "Run", "JumpHeight", "JumpForward", "AngleDeltaRad"})
      controller->AddParameter(f, P::Float);
    for (const char* b :
         {"OnGround", "CanMove", "Jumping", "Interacting", "LookingAround", "Detect"})
      controller->AddParameter(b, P::Bool);
    AnimatorLayerBuilder base = controller->AddLayer("Base Layer");
    base.AddState("Locomotion")
        .BlendBy("Walk")
        .BlendChild(0, {0, 0, 0})
        .BlendChild(1, {0, 0, 1.5f});
    for (const char* state : {"Detect", "DetectFromBack", "TargetLost"}) base.AddState(state);
    base.DefaultState("Locomotion");
    grounder->GroundCheckOffset = {Vector3(0, 0, 0)};
    look->viewRadius = kViewRadius;
    look->viewAngle = 90.f;
    look->hearCloseRadius = 1.f;
    look->hearFarRadius = 3.f;
    // Wider than the view, so a guard that saw the player keeps after it.
    inRange->ChaseRadius = kViewRadius + 3.f;
    patrol->Actions.emplace_back(walk.get());
    patrol->Transitions.push_back({look.get(), chase.get(), marker.get()});
    // The player is never caught here: a chasing guard closes in and stands by it.
    chase->Actions.emplace_back(run.get());
    chase->Transitions.push_back({inRange.get(), marker.get(), patrol.get()});
  }
};

// The demo's size: a 60 x 60 m floor, a dozen walls, a player near the middle, and guards each
// walking a loop among the walls, some of them within sight of the player.
void BuildLevel(GuardAssets& assets, std::vector<Ref<_Vantle::AIController>>& guards) {
  StaticBox({0, -0.5f, 0}, {60, 1, 60}, kGroundLayer);
  const std::vector<Wall> walls = Walls();
  for (const Wall& wall : walls) StaticBox(wall.center, wall.size);
  auto* gm = GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
  GameObject* player = GameObject::Create("Player");
  player->transform().position({0, 0, -6});
  gm->Player = player->AddComponent<Animator>();
  GameObject* box = GameObject::Create("DetectionBox");
  box->tag = "PlayerDetectionBox";
  box->transform().SetParent(&player->transform(), false);
  box->transform().localPosition({0, 1, 0});
  box->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
  gm->PlayerLookAtTarget = &box->transform();

  for (int g = 0; g < kGuards; ++g) {
    const Vector3 home{-27.f + static_cast<float>(g % 10) * 5.7f, 0,
                       -28.f + static_cast<float>(g / 10) * 11.5f};
    auto* loop = GameObject::Create("Loop")->AddComponent<WayPointGenerator>();
    for (const Vector3& corner :
         {Vector3(0, 0, 0), Vector3(4.5f, 0, 0), Vector3(4.5f, 0, 9), Vector3(0, 0, 9)}) {
      GameObject* point = GameObject::Create("Waypoint");
      point->transform().position(BesideTheWalls(home + corner, walls));
      point->AddComponent<WaypointPatrolTimer>()->waitTimer = kWaypointStay;
      loop->waypoints.emplace_back(&point->transform());
    }
    GameObject* guard = GameObject::Create("Guard");
    guard->transform().position(BesideTheWalls(home, walls));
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
    guards.emplace_back(ai);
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

// What the warm-up saw the guards do: how many waypoints each reached, and how near to the
// player each chasing guard was when its chase began.
class GuardWatch {
 public:
  explicit GuardWatch(const GuardAssets& assets, std::vector<Ref<_Vantle::AIController>> guards)
      : m_assets(assets), m_guards(std::move(guards)) {
    for (const auto& guard : m_guards) m_lastWaypoint.push_back(guard->CurrentWaypoint());
    m_reached.assign(m_guards.size(), 0);
    m_chaseFrom.assign(m_guards.size(), kNever);
  }

  void Sample() {
    for (std::size_t i = 0; i < m_guards.size(); ++i) {
      _Vantle::AIController& guard = *m_guards[i];
      if (guard.CurrentWaypoint() != m_lastWaypoint[i]) ++m_reached[i];
      m_lastWaypoint[i] = guard.CurrentWaypoint();
      if (Chasing(guard) && m_chaseFrom[i] == kNever) m_chaseFrom[i] = ToPlayer(guard);
    }
  }

  int CountChasing() const {
    return static_cast<int>(std::count_if(m_guards.begin(), m_guards.end(),
                                          [&](const auto& g) { return Chasing(*g); }));
  }
  int WaypointsReached() const { return std::accumulate(m_reached.begin(), m_reached.end(), 0); }

  // Empty when the guards acted: every guard that never gave chase walked on along its loop,
  // some but not all saw the player, and each one chasing it now has closed in on it.
  std::string Fault() const {
    const int chasing = CountChasing();
    if (chasing == 0) return "no guard saw the player and gave chase";
    if (chasing == static_cast<int>(m_guards.size())) return "every guard gave chase";
    for (std::size_t i = 0; i < m_guards.size(); ++i) {
      const _Vantle::AIController& guard = *m_guards[i];
      if (m_chaseFrom[i] == kNever && m_reached[i] < kLegsWalked)
        return guard.gameObject().name + " " + std::to_string(i) + " reached " +
               std::to_string(m_reached[i]) + " waypoints of its loop";
      if (Chasing(guard) && !(ToPlayer(guard) < m_chaseFrom[i] - kClosedIn) &&
          !(ToPlayer(guard) <= guard.StoppingDistance + kClosedIn))
        return guard.gameObject().name + " " + std::to_string(i) + " chases but stays " +
               std::to_string(ToPlayer(guard)) + " m from the player";
    }
    return {};
  }

 private:
  static constexpr float kNever = -1.f;
  static constexpr int kLegsWalked = 2;
  // Metres a chaser has come nearer since it began, unless it began within its stopping distance.
  static constexpr float kClosedIn = 1.f;

  bool Chasing(const _Vantle::AIController& guard) const {
    return guard.CurrentState.get() == m_assets.chase.get();
  }
  static float ToPlayer(const _Vantle::AIController& guard) {
    return Vector3::Distance(guard.transform().position(), guard.Player()->position());
  }

  const GuardAssets& m_assets;
  std::vector<Ref<_Vantle::AIController>> m_guards;
  std::vector<int> m_lastWaypoint;
  std::vector<int> m_reached;
  std::vector<float> m_chaseFrom;
};

// One frame of fifty guards perceiving the player and steering along their loops, after a
// warm-up long enough for paths to be found, buffers grown, loops walked and chases begun.
void BM_FiftyGuardsOneFrame(benchmark::State& state) {
  GuardAssets assets;
  World world;
  std::vector<Ref<_Vantle::AIController>> guards;
  world.LoadSceneNow("Level", [&] { BuildLevel(assets, guards); });
  GuardWatch watch(assets, guards);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    world.Tick(kFrame);
    watch.Sample();
  }
  state.counters["guards_chasing"] = watch.CountChasing();
  state.counters["waypoints_reached"] = watch.WaypointsReached();
  if (const std::string fault = watch.Fault(); !fault.empty()) {
    state.SkipWithError(("the guards do not act: " + fault).c_str());
    return;
  }
  state.counters["allocs_per_frame"] = AllocationsPerIteration(state, [&] { world.Tick(kFrame); });
}
BENCHMARK(BM_FiftyGuardsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
