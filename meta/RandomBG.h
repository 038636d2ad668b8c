#pragma once
// Shows a random loading background on its image each time its object is enabled.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Sprite;

class RandomBG : public Behaviour {
 public:
  std::vector<Ref<Sprite>> LoadingBgs;

  void OnEnable() override;

  static void Describe(TypeInfo<RandomBG>& t);
};
