/*
 * Builds a ready-to-run hero through member initialisers, so a test can act as soon as it has
 * declared the rig. Triggers made here drive the hero's behaviour, Frames lets the world carry the
 * action out, and In tells which state the animator has reached. The pointers handed out belong to
 * objects in the rig's world and are good as long as the rig lives.
 */
#pragma once
// A level with a game manager and a hero whose animator knows "None" and "Wave" and the bool
// "Action"; the hero carries its named actions, a head bone and a right-hand bone.
#include <memory>
#include <string>

#include "characters/HumanoidBehavior.h"
#include "framework/ActionTrigger.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

namespace action_test {

struct ActionRig {
  World world;
  // Declaration order matters from here on: the controller comes before the animator that plays
  // it, and the hero before its behaviour and the bones parented to it.
  std::unique_ptr<RuntimeAnimatorController> controller = MakeController();
  _Vantle::GameManager* gm = GameObject::Create("GM")->AddComponent<_Vantle::GameManager>();
  GameObject* hero = GameObject::Create("Hero");
  Animator* animator = AddAnimator(*hero, controller.get());
  _Vantle::HumanoidBehavior* behavior = hero->AddComponent<_Vantle::HumanoidBehavior>();
  Transform* head = AddBone("Head", {0, 1.7f, 0});
  Transform* rightHand = AddBone("RightHand", {0.4f, 1.f, 0.2f});

  ActionRig() { gm->Player = Ref<Animator>(animator); }

  _Vantle::ActionTrigger* MakeTrigger(const std::string& action) {
    auto* trigger = GameObject::Create(action + "Trigger")->AddComponent<_Vantle::ActionTrigger>();
    trigger->ActionToPerform = action;
    trigger->Behavior = Ref<_Vantle::HumanoidBehavior>(behavior);
    return trigger;
  }
  Transform* MakePose(const Vector3& position, const Quaternion& rotation) {
    Transform& pose = GameObject::Create("Pose")->transform();
    pose.position(position);
    pose.rotation(rotation);
    return &pose;
  }
  bool In(const char* state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  void Frames(int n) {
    // Sixty frames make one second.
    for (int i = 0; i < n; ++i) world.Tick(1 / 60.0);
  }

 private:
  static std::unique_ptr<RuntimeAnimatorController> MakeController() {
    auto c = std::make_unique<RuntimeAnimatorController>();
    c->AddParameter("Action", AnimatorControllerParameterType::Bool);
    AnimatorLayerBuilder base = c->AddLayer("Base Layer");
    base.AddState("None");
    base.AddState("Wave");
    return c;
  }
  static Animator* AddAnimator(GameObject& go, RuntimeAnimatorController* c) {
    auto* a = go.AddComponent<Animator>();
    a->runtimeAnimatorController(c);
    return a;
  }
  Transform* AddBone(const char* name, const Vector3& local) {
    Transform& bone = GameObject::Create(name)->transform();
    // False keeps the bone's local values, and the next line then sets its place relative to the
    // hero.
    bone.SetParent(&hero->transform(), false);
    bone.localPosition(local);
    return &bone;
  }
};

}  // namespace action_test
