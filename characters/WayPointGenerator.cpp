#include "characters/WayPointGenerator.h"

void WayPointGenerator::Describe(TypeInfo<WayPointGenerator>& t) {
  t.field("waypoints", &WayPointGenerator::waypoints)
      .field("GizmozRadius", &WayPointGenerator::GizmozRadius);
}
REGISTER_TYPE(WayPointGenerator);
