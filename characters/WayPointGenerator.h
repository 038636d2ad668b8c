#pragma once
// One guard's patrol loop: the waypoints in the order they are walked, closing back to the first.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

class WayPointGenerator : public Behaviour {
 public:
  std::vector<Ref<Transform>> waypoints;
  float GizmozRadius = 1.f;  // editor drawing only

  static void Describe(TypeInfo<WayPointGenerator>& t);
};
