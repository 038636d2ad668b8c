/*
 * Builds a whole guard scene in code. The constructor first makes the animator controller, the
 * ground probe and the marker state, then creates floor, island, player and guard while the scene
 * loads. A test then sets the guard's current state, advances 1/60 s frames with Run and reads the
 * animator's base layer with In. The rig owns the controller, probe and states, while its pointers
 * to scene objects only refer to what lives in the world.
 */
#pragma once
// A guard on the navigation yard: mover, animator, agent child, eyes, head look-at; a player
// with a detection box; a game manager that names the player; the yard's unlinked island. States
// are built in code.
#include <memory>
#include <vector>

#include "characters/AIController.h"
#include "characters/AIState.h"
#include "presentation/TimelineController.h"
#include "characters/WayPointGenerator.h"
#include "characters/WaypointPatrolTimer.h"
#include "framework/GameManager.h"
#include "mover_rig.h"
#include "platform/ik/look_at_ik.h"
#include "support/navigation_yard.h"

namespace guard_test {

constexpr double kFrame = 1.0 / 60.0;

// The guard's animator: the mover's locomotion plus the perception states and bools.
inline void BuildGuardAnimator(RuntimeAnimatorController& c, int* land, int* runLand) {
  // Must come first: it adds the base layer that Layer(0) refers to below.
  mover_test::BuildLocomotion(c, land, runLand);
  c.AddParameter("LookingAround", AnimatorControllerParameterType::Bool);
  c.AddParameter("Detect", AnimatorControllerParameterType::Bool);
  // The controller has no transitions out of these states, so a guard that has faded into one is
  // still there when a test looks some frames later.
  for (const char* state : {"Detect", "DetectFromBack", "TargetLost"}) c.Layer(0).AddState(state);
}

struct GuardRig {
  World world;
  // The landing behaviours keep the addresses of these counters and write through them, so the
  // counters must stay in place while the controller is in use.
  int landEntries = 0, runLandEntries = 0;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::unique_ptr<_Vantle::Grounder> grounder = std::make_unique<_Vantle::Grounder>();
  std::vector<std::unique_ptr<_Vantle::AIState>> states;
  _Vantle::AIState* marker = nullptr;
  GameObject* guard = nullptr;
  GameObject* player = nullptr;
  _Vantle::AIController* ai = nullptr;
  NavMeshAgent* agent = nullptr;
  Animator* animator = nullptr;
  LookAtIK* look = nullptr;

  struct Options {
    Vector3 guardAt{-5, 0, -8};
    Vector3 playerAt{-5, 1, 8};
    bool withLookAt = true;
  };

  // Delegates to the other constructor. Options{} could not be its default argument, because the
  // member defaults of a nested type are not usable there while the enclosing class is incomplete.
  GuardRig() : GuardRig(Options{}) {}
  explicit GuardRig(const Options& o) {
    BuildGuardAnimator(*controller, &landEntries, &runLandEntries);
    grounder->GroundCheckOffset = {Vector3(0, 0, 0)};
    // Made before the scene loads, since BuildGuard hands it to the controller as the state that
    // means no change.
    marker = State("RemainInState");
    world.LoadSceneNow("Yard", [&] {
      yard::BuildFloorAndWall();
      yard::BuildIsland();
      // The mover probes for ground with the mask 1 << 8 = 256, so a floor on another layer would
      // not count as ground.
      GameObject::Find("Floor")->layer = mover_test::kGroundLayer;
      BuildPlayer(o.playerAt);
      BuildGuard(o);
    });
  }

  // The rig keeps ownership. Each state has its own allocation, so a returned pointer stays valid
  // when the vector grows.
  _Vantle::AIState* State(const char* name) {
    states.push_back(std::make_unique<_Vantle::AIState>());
    states.back()->name = name;
    return states.back().get();
  }

  // Waypoints on the floor, each with its stay time (a negative time leaves the timer off).
  WayPointGenerator* Loop(const std::vector<std::pair<Vector3, float>>& points) {
    auto* loop = GameObject::Create("Loop")->AddComponent<WayPointGenerator>();
    for (const auto& [at, wait] : points) {
      GameObject* point = GameObject::Create("Waypoint");
      point->transform().position(at);
      if (wait >= 0) point->AddComponent<WaypointPatrolTimer>()->waitTimer = wait;
      loop->waypoints.emplace_back(&point->transform());
    }
    // A second call replaces the guard's loop, and the earlier one stays in the scene unused by
    // the controller.
    ai->Waypoints = loop;
    return loop;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  bool In(const char* state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }

 private:
  void BuildPlayer(const Vector3& at) {
    GameObject* manager = GameObject::Create("GameManager");
    auto* gm = manager->AddComponent<_Vantle::GameManager>();
    player = GameObject::Create("Player");
    player->transform().position(at);
    // The game manager refers to the player by its animator, so the player needs one even though
    // it has no controller to play.
    gm->Player = player->AddComponent<Animator>();
    GameObject* box = GameObject::Create("DetectionBox");
    box->tag = "PlayerDetectionBox";
    // Passing false keeps the local pose, so the box is centred on the player. At the default
    // height of 1 it reaches from 0.7 to 1.3, around the guard's eye level.
    box->transform().SetParent(&player->transform(), false);
    box->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    GameObject* head = GameObject::Create("LookAtTarget");
    head->transform().SetParent(&player->transform(), false);
    gm->PlayerLookAtTarget = &head->transform();
  }

  void BuildGuard(const Options& o) {
    guard = GameObject::Create("Guard");
    guard->transform().position(o.guardAt);
    guard->AddComponent<Rigidbody>();
    animator = guard->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller.get());
    auto* mover = guard->AddComponent<_Vantle::CharacterController>();
    mover->UseRootMotion = false;
    mover->GroundMask = 1 << mover_test::kGroundLayer;
    mover->m_Grounder = grounder.get();
    ai = guard->AddComponent<_Vantle::AIController>();
    ai->RemainInState = marker;
    GameObject* eyes = GameObject::Create("Eyes");
    eyes->transform().SetParent(&guard->transform(), false);
    eyes->transform().localPosition({0, 1, 0});
    ai->Eyes = &eyes->transform();
    // Without the head, look stays null, so a test that switches this off must not use it.
    if (o.withLookAt) {
      GameObject* head = GameObject::Create("Head");
      head->transform().SetParent(&guard->transform(), false);
      look = head->AddComponent<LookAtIK>();
    }
    GameObject* agentObject = GameObject::Create("Agent");
    agentObject->transform().SetParent(&guard->transform(), false);
    agent = agentObject->AddComponent<NavMeshAgent>();
  }
};

}  // namespace guard_test
