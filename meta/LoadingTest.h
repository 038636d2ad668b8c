#pragma once
// A loading animation: restarts the "Loading" tween of each element once, in random order,
// 0.1 s apart.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Tween;

class LoadingTest : public Behaviour {
 public:
  std::vector<Ref<Tween>> AnimationSprites;

  void Start() override;

  static void Describe(TypeInfo<LoadingTest>& t);

 private:
  Routine Play();
  std::vector<int> m_left;  // element positions not yet played
};
