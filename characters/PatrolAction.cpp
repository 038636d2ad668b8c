#include "characters/PatrolAction.h"

#include "characters/AIController.h"
#include "characters/WayPointGenerator.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace _Vantle {

void PatrolAction::Act(AIController& controller) {
  if (NavMeshAgent* agent = controller.agent()) agent->speed = PatrolSpeed;
  WayPointGenerator* loop = controller.Waypoints.get();
  const int count = loop ? static_cast<int>(loop->waypoints.size()) : 0;
  const int index = controller.CurrentWaypoint();
  if (index < 0 || index >= count) {
    // Nothing to walk to: the guard stands rather than keep its old target.
    controller.target = nullptr;
    controller.SetUpError(GuardFault::EmptyLoop, [&] {
      return "patrol loop is unset, empty or shorter than waypoint " + std::to_string(index);
    });
    return;
  }
  Transform* waypoint = loop->waypoints[static_cast<std::size_t>(index)].get();
  controller.target = waypoint;
  if (!waypoint) {
    controller.SetUpError(GuardFault::NoWaypoint, [&] {
      return "waypoint " + std::to_string(index) + " of the patrol loop is unset";
    });
    return;
  }
  if (controller.ReachDestination() && !controller.Stay()) {
    // The stay reads the time of the waypoint just reached, so it starts before the index moves.
    controller.PatrolWaypointStay();
    controller.CurrentWaypoint((index + 1) % count);
  }
}

void PatrolAction::Describe(TypeInfo<PatrolAction>& t) {
  t.base<AIAction>().field("PatrolSpeed", &PatrolAction::PatrolSpeed);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::PatrolAction, PatrolAction);
