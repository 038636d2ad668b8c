#pragma once
// The companion that walks after the player on the navigation mesh.
#include "platform/core/behaviour.h"

// The companion's follower: walks after the player over the navigation mesh.
class AIFollower : public Behaviour {
 public:
  static void Describe(TypeInfo<AIFollower>& t);
};
