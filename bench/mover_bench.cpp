// One frame of the demo's first level with its player and 200 more characters on the humanoid
// mover, and the heap allocations that Move itself makes once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/demo_world.h"
#include "characters/CharacterController.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/physics/physics.h"
#include "presentation/CameraManager.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kColumns = 20;  // the characters stand on a kColumns x kRows grid of the ground
constexpr int kRows = kCharacters / kColumns;
constexpr int kWarmUpFrames = 120;
// A guard walks a circle about 5 m across through its spot; kept this far from the ground's edges
// it never walks off.
constexpr float kEdgeMargin = 6.f;

// Stands in for a guard: one Move per frame along a slowly swinging heading, at walking pace.
class Walker : public Behaviour {
 public:
  Ref<_Vantle::CharacterController> mover;
  float phase = 0;
  std::uint64_t moves = 0;
  std::uint64_t allocations = 0;

  void Update() override {
    _Vantle::CharacterController* body = mover.get();
    if (!body) return;
    phase += Time::deltaTime();
    const Vector3 direction(std::sin(phase * 0.7f), 0, std::cos(phase * 0.7f));
    allocations += AllocationsDuring([&] { body->Move(direction * 0.5f, false); });
    ++moves;
  }
};

// Steers the player through its own input round a circle about its start: the input is read
// relative to the camera, which turns with the player, so held axes alone let it drift off (into
// the level's goal, which ends the level).
class PlayerPilot : public Behaviour {
 public:
  Ref<Transform> player;
  Ref<Transform> camera;
  Vector3 centre;
  float radius = 3.f;

  void Update() override {
    const Transform* body = player.get();
    const Transform* view = camera.get();
    if (!body || !view) return;
    Vector3 out = body->position() - centre;
    out.y = 0;
    const float distance = out.magnitude();
    Vector3 direction = body->forward();
    if (distance > 0.01f) {
      out = out / distance;
      // Along the circle, pulled back onto it in proportion to the miss.
      direction = Vector3(-out.z, 0, out.x) + out * (radius - distance);
    }
    Vector3 forward = view->forward();
    forward.y = 0;
    forward.Normalize();
    InputInjector::SetAxis("Vertical", Vector3::Dot(direction, forward));
    InputInjector::SetAxis("Horizontal", Vector3::Dot(direction, view->right()));
  }
};

// The player's designer settings on a fresh mover, less the model it leans (the player's own).
void CopyDesign(const _Vantle::CharacterController& from, _Vantle::CharacterController& to) {
  to.UseRootMotion = from.UseRootMotion;
  to.m_WalkMovementSpeed = from.m_WalkMovementSpeed;
  to.m_RunMovementSpeed = from.m_RunMovementSpeed;
  to.m_MovingTurnSpeed = from.m_MovingTurnSpeed;
  to.m_StationaryTurnSpeed = from.m_StationaryTurnSpeed;
  to.m_JumpPower = from.m_JumpPower;
  to.m_AirMovementSpeed = from.m_AirMovementSpeed;
  to.m_RunDampThreshold = from.m_RunDampThreshold;
  to.m_MoveSpeedMultiplier = from.m_MoveSpeedMultiplier;
  to.m_AnimSpeedMultiplier = from.m_AnimSpeedMultiplier;
  to.m_LeanAngle = from.m_LeanAngle;
  to.ForwardMask = from.ForwardMask;
  to.ForwarCastHeight = from.ForwarCastHeight;
  to.ForwarCastDistance = from.ForwarCastDistance;
  to.m_Grounder = from.m_Grounder;
  to.m_GravityMultiplier = from.m_GravityMultiplier;
  to.m_GroundCheckDistance = from.m_GroundCheckDistance;
  to.m_GroundCheckDistanceOffset = from.m_GroundCheckDistanceOffset;
  to.GroundMask = from.GroundMask;
}

// The demo loaded and started on its first level, with the guards added on its ground.
struct DemoLevel : DemoWorld {
  std::vector<Ref<_Vantle::CharacterController>> movers;  // the player first
  std::vector<Ref<Walker>> walkers;
  std::string error;  // set-up failure: the case reports it and measures nothing

  DemoLevel() {
    GameObject* player = GameObject::FindWithTag("Player");
    auto* playerMover = player ? player->GetComponent<_Vantle::CharacterController>() : nullptr;
    GameObject* ground = GameObject::Find("Ground");
    const auto* groundBox = ground ? ground->GetComponent<BoxCollider>() : nullptr;
    if (!playerMover || !groundBox) {
      error = "the demo has no player with a mover or no ground with a box collider";
      return;
    }
    movers.push_back(playerMover);
    const auto* cameras = _Vantle::CameraManager::Instance();
    const CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr;
    if (!brain) {
      error = "the demo has no camera brain to steer the player by";
      return;
    }
    auto* pilot = GameObject::Create("PlayerPilot")->AddComponent<PlayerPilot>();
    pilot->player = Ref<Transform>(&player->transform());
    pilot->camera = Ref<Transform>(&brain->transform());
    pilot->centre = player->transform().position();

    SpreadGuards(*playerMover, *ground, groundBox->bounds());
    if (!error.empty()) return;
    world.RunFrames(kWarmUpFrames);  // everyone started, grounded and moving
    for (const Ref<Walker>& w : walkers)
      if (Walker* walker = w.get()) walker->moves = walker->allocations = 0;
  }

  // One guard per grid cell, at the first spot of the cell that nothing but the ground occupies
  // (walls, triggers, the player).
  void SpreadGuards(const _Vantle::CharacterController& model, const GameObject& ground,
                    const Bounds& area) {
    const auto* capsule = model.GetComponent<CapsuleCollider>();
    const float radius = capsule ? capsule->radius : 0.5f;
    const float height = capsule ? capsule->height : 2.f;
    const Vector3 clearance(radius + 0.2f, height * 0.5f, radius + 0.2f);
    const int notGround = Physics::AllLayers & ~(1 << ground.layer);

    if (area.size().x <= 2 * kEdgeMargin || area.size().z <= 2 * kEdgeMargin) {
      error = "the ground is too small for the guards";
      return;
    }
    const Vector3 low = area.min() + Vector3(kEdgeMargin, 0, kEdgeMargin);
    const float cellX = (area.size().x - 2 * kEdgeMargin) / kColumns;
    const float cellZ = (area.size().z - 2 * kEdgeMargin) / kRows;
    const float offsets[] = {0.f, 0.25f, -0.25f};
    for (int i = 0; i < kCharacters; ++i) {
      const float centreX = low.x + cellX * (static_cast<float>(i % kColumns) + 0.5f);
      const float centreZ = low.z + cellZ * (static_cast<float>(i / kColumns) + 0.5f);
      bool placed = false;
      for (float dx : offsets) {
        for (float dz : offsets) {
          const Vector3 spot(centreX + dx * cellX, area.max().y, centreZ + dz * cellZ);
          if (Physics::CheckBox(spot + Vector3(0, clearance.y + 0.05f, 0), clearance,
                                Quaternion::identity(), notGround,
                                QueryTriggerInteraction::Collide))
            continue;
          AddGuard(model, spot, static_cast<float>(i));
          placed = true;
          break;
        }
        if (placed) break;
      }
      if (!placed) {
        error = "no free spot for guard " + std::to_string(i) + " on the ground";
        return;
      }
    }
  }

  // The parts the player carries, with its settings, less its input.
  void AddGuard(const _Vantle::CharacterController& model, const Vector3& at, float phase) {
    const GameObject& source = model.gameObject();
    GameObject* go = GameObject::Create("Guard");
    go->layer = source.layer;
    go->transform().position(at);
    if (const auto* from = source.GetComponent<Rigidbody>()) {
      auto* body = go->AddComponent<Rigidbody>();
      body->mass = from->mass;
      body->useGravity = from->useGravity;
      body->isKinematic = from->isKinematic;
      body->constraints = from->constraints;
    }
    if (const auto* from = source.GetComponent<CapsuleCollider>()) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->center = from->center;
      capsule->radius = from->radius;
      capsule->height = from->height;
      capsule->direction = from->direction;
    }
    if (const auto* from = source.GetComponent<Animator>()) {
      auto* animator = go->AddComponent<Animator>();
      animator->runtimeAnimatorController(from->runtimeAnimatorController());
      animator->applyRootMotion(from->applyRootMotion());
    }
    auto* mover = go->AddComponent<_Vantle::CharacterController>();
    CopyDesign(model, *mover);
    movers.push_back(mover);

    auto* walker = go->AddComponent<Walker>();
    walker->mover = Ref<_Vantle::CharacterController>(mover);
    walker->phase = phase;
    walkers.push_back(walker);
  }

  // Summed over the live guards.
  std::uint64_t Total(std::uint64_t Walker::*tally) const {
    std::uint64_t n = 0;
    for (const Ref<Walker>& w : walkers)
      if (const Walker* walker = w.get()) n += walker->*tally;
    return n;
  }
  int Grounded() const {
    int n = 0;
    for (const auto& m : movers)
      if (const auto* mover = m.get()) n += mover->m_IsGrounded ? 1 : 0;
    return n;
  }
};

void BM_MoverFrame(benchmark::State& state) {
  DemoLevel level;
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { level.world.Tick(1 / 60.0); });
  const std::uint64_t moves = level.Total(&Walker::moves);
  const std::uint64_t moveAllocations = level.Total(&Walker::allocations);
  state.counters["characters"] = static_cast<double>(level.movers.size());
  state.counters["grounded"] = level.Grounded();
  state.counters["allocs_per_move"] =
      moves > 0 ? static_cast<double>(moveAllocations) / static_cast<double>(moves) : 0;
  if (moveAllocations > 0) state.SkipWithError("Move allocated on the heap after warm-up");
}
BENCHMARK(BM_MoverFrame)->Unit(benchmark::kMicrosecond);

// Move alone, outside the frame, on every warm mover (player included).
void BM_MoverMove(benchmark::State& state) {
  DemoLevel level;
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  const Vector3 direction = Vector3(0.3f, 0, 1).normalized();
  const double perRound = AllocationsPerIteration(state, [&] {
    for (const auto& m : level.movers)
      if (auto* mover = m.get()) mover->Move(direction, false);
  });
  const double movers = static_cast<double>(level.movers.size());
  state.counters["time_per_move"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * movers,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_move"] = perRound / movers;
  if (perRound > 0) state.SkipWithError("Move allocated on the heap after warm-up");
}
BENCHMARK(BM_MoverMove);

}  // namespace
