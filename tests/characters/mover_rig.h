#pragma once
// A hero on flat ground with a mover, a rigid body and a small locomotion controller, driven by
// a test behaviour that calls Move from its Update.
#include <functional>
#include <memory>
#include <string>

#include "characters/CharacterController.h"
#include "characters/Grounder.h"
#include "characters/m_AnimatorSetBool.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/physics/physics.h"

namespace mover_test {

constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 9;
constexpr float kWalkRootSpeed = 1.5f;

// Calls Move once per frame with the direction and jump it holds; the jump is one-shot.
class Driver : public Behaviour {
 public:
  _Vantle::CharacterController* mover = nullptr;
  Vector3 move;
  bool jump = false;
  std::function<void()> beforeMove, afterMove;

  void Update() override {
    if (beforeMove) beforeMove();
    if (mover) mover->Move(move, jump);
    jump = false;
    if (afterMove) afterMove();
  }
};

// Counts entries into the state it sits on.
class EntryCounter : public StateMachineBehaviour {
 public:
  int* count = nullptr;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++*count; }
};

inline BoxCollider* AddBox(const std::string& name, const Vector3& center, const Vector3& size,
                           int layer) {
  GameObject* go = GameObject::Create(name);
  go->layer = layer;
  go->transform().position(center);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

// The locomotion controller the mover expects: its parameters, a walk blend whose root motion
// follows "Walk", "Jump" raising "Jumping" while it plays, and the two landings.
inline void BuildLocomotion(RuntimeAnimatorController& c, int* landEntries, int* runLandEntries) {
  using P = AnimatorControllerParameterType;
  for (const char* f : {"Walk", "Turn", "Run", "JumpHeight", "JumpForward", "AngleDeltaRad"})
    c.AddParameter(f, P::Float);
  for (const char* b : {"OnGround", "CanMove", "Jumping", "Interacting"})
    c.AddParameter(b, P::Bool);
  AnimatorLayerBuilder base = c.AddLayer("Base Layer");
  base.AddState("Locomotion")
      .BlendBy("Walk")
      .BlendChild(0, {0, 0, 0})
      .BlendChild(1, {0, 0, kWalkRootSpeed});
  base.AddState("Jump", 1.f, false).AddBehaviour<m_AnimatorSetBool>([](m_AnimatorSetBool& b) {
    b.BoolString = "Jumping";
    b.BoolEnterValue = true;
    b.BoolUpdate = true;
    b.BoolExitValue = false;
  });
  base.AddState("Land", 0.3f, false)
      .AddBehaviour<EntryCounter>([landEntries](EntryCounter& e) { e.count = landEntries; })
      .AddTransition("Locomotion")
      .ExitTime(1.f)
      .FixedDuration(0.1f);
  base.AddState("RunLand", 0.3f, false)
      .AddBehaviour<EntryCounter>([runLandEntries](EntryCounter& e) { e.count = runLandEntries; })
      .AddTransition("Locomotion")
      .ExitTime(1.f)
      .FixedDuration(0.1f);
  base.DefaultState("Locomotion");
}

struct MoverRig {
  World world;
  int landEntries = 0;
  int runLandEntries = 0;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  std::unique_ptr<_Vantle::Grounder> grounder = std::make_unique<_Vantle::Grounder>();
  GameObject* hero = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  _Vantle::CharacterController* mover = nullptr;
  Driver* driver = nullptr;

  // withGrounder false leaves the mover without its probe asset.
  explicit MoverRig(bool withGrounder = true) {
    BuildLocomotion(*controller, &landEntries, &runLandEntries);
    grounder->GroundCheckOffset = {Vector3(0, 0, 0)};
    AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400}, kGroundLayer);

    hero = GameObject::Create("Hero");
    body = hero->AddComponent<Rigidbody>();
    animator = hero->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller.get());
    mover = hero->AddComponent<_Vantle::CharacterController>();
    mover->UseRootMotion = false;
    mover->GroundMask = 1 << kGroundLayer;
    mover->ForwardMask = 1 << kWallLayer;
    mover->ForwarCastHeight = 0.5f;
    mover->ForwarCastDistance = 2.f;
    if (withGrounder) mover->m_Grounder = Ref<_Vantle::Grounder>(grounder.get());
    driver = hero->AddComponent<Driver>();
    driver->mover = mover;
  }

  // Frames at a fixed rate with the current input.
  void Run(int frames, double fps = 60) {
    for (int i = 0; i < frames; ++i) world.Tick(1 / fps);
  }
  float Yaw() const { return hero->transform().eulerAngles().y; }
  bool In(const char* state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

}  // namespace mover_test
