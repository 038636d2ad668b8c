#pragma once
// Advances every enabled animator once per frame, at the animator step (step 8).
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

class Animator;

class AnimatorSystem : public WorldServiceOf<AnimatorSystem> {
 public:
  explicit AnimatorSystem(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  void Step();

  World& m_world;
  std::vector<Ref<Animator>> m_animators;  // enable order
  std::vector<Ref<Animator>> m_snapshot;   // this step's list: hooks may enable or disable some
};
