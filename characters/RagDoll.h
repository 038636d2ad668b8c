#pragma once
// Lets a character's animator run for a random 1 to 4 seconds, then switches it off so the
// body goes limp.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class RagDoll : public Behaviour {
 public:
  float time = 0;     // seconds; drawn at start
  float counter = 0;  // seconds since the start

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<RagDoll>& t);
};
