/*
 * Has no logic of its own and only registers waitTimer by name.
 */
#include "characters/WaypointPatrolTimer.h"

void WaypointPatrolTimer::Describe(TypeInfo<WaypointPatrolTimer>& t) {
  t.field("waitTimer", &WaypointPatrolTimer::waitTimer);
}
REGISTER_TYPE(WaypointPatrolTimer);
