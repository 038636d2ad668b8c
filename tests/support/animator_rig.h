/*
 * Builds one animated object for a test: fill the layer through Base() first, then call Make(),
 * and only then In(), which needs the animator.
 */
#pragma once
// An animator on "Hero" playing a controller the test builds first.
#include <memory>

#include "platform/animation/animator.h"
#include "platform/core.h"

struct AnimatorRig {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  Animator* animator = nullptr;

  AnimatorLayerBuilder Base() {
    // Added on the first call only, so later calls extend the same layer.
    if (controller->layers.empty()) controller->AddLayer("Base Layer");
    return controller->Layer(0);
  }
  Animator& Make() {
    animator = GameObject::Create("Hero")->AddComponent<Animator>();
    animator->runtimeAnimatorController(controller.get());
    return *animator;
  }
  bool In(const char* state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};
