/*
 * Draws the route from the waypoints' current positions, the line first and the dots after it.
 */
#include "characters/WayPointGenerator.h"

void WayPointGenerator::DrawOnMap(MapPen& pen) const {
  std::vector<Vector3> loop;
  for (const Ref<Transform>& point : waypoints)
    if (point) loop.push_back(point->position());
  if (loop.empty()) return;
  if (loop.size() > 1) {
    // Repeating the first point closes the line; it is removed again so that its dot is drawn
    // once.
    loop.push_back(loop.front());
    pen.Polyline(loop, 0.15f, kMapWaypointLoop);
    loop.pop_back();
  }
  for (const Vector3& at : loop) pen.Disc(at, 0.35f, kMapWaypointLoop);
}

void WayPointGenerator::Describe(TypeInfo<WayPointGenerator>& t) {
  t.field("waypoints", &WayPointGenerator::waypoints)
      .field("GizmozRadius", &WayPointGenerator::GizmozRadius);
}
REGISTER_TYPE(WayPointGenerator);
