#pragma once
// How long a patrolling guard stays at the waypoint this sits on.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class WaypointPatrolTimer : public Behaviour {
 public:
  float waitTimer = 1.f;  // seconds of game time

  static void Describe(TypeInfo<WaypointPatrolTimer>& t);
};
