#pragma once
#include "platform/core/behaviour.h"

// Navigation agent. Only its switch exists so far; path following comes with the navigation mesh.
class NavMeshAgent : public Behaviour {
 public:
  static void Describe(TypeInfo<NavMeshAgent>& t);
};
