#pragma once
// Draws editor gizmos for designers; nothing of it runs in play.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class GizmoVisualizer : public Behaviour {
 public:
  static void Describe(TypeInfo<GizmoVisualizer>&) {}
};
