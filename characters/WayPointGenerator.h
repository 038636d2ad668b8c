#pragma once
// One guard's patrol loop: the waypoints in the order they are walked, closing back to the first.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/image/map_shapes.h"

// The loop's colour on the level map.
inline constexpr Rgba kMapWaypointLoop{0, 130, 130, 255};

class WayPointGenerator : public Behaviour, public MapShapes {
 public:
  std::vector<Ref<Transform>> waypoints;
  float GizmozRadius = 1.f;  // editor drawing only

  // The loop as walked, closed, with a dot on each waypoint; empty slots are left out.
  void DrawOnMap(MapPen& pen) const override;

  static void Describe(TypeInfo<WayPointGenerator>& t);
};
