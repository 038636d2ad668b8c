/*
 * Supplies the runtime objects of the guard-target track and registers its clip and track types,
 * with an AIController as the binding. A graph gets its own copy of the clip's template, and the
 * track's mixer works on such copies.
 */
#include "presentation/tracks/NavMeshAgentControlTrack.h"

#include "characters/AIController.h"
#include "platform/timeline/playable_graph.h"
#include "presentation/tracks/NavMeshAgentControlMixerBehaviour.h"

namespace _Vantle {

std::unique_ptr<PlayableBehaviour> NavMeshAgentControlClip::CreatePlayable(PlayableGraph& graph,
                                                                           GameObject&) {
  auto data = std::make_unique<NavMeshAgentControlBehaviour>(behaviourTemplate);
  // Resolved against this graph's own resolver and stored in the copy, so one clip can lead to
  // different spots in different scenes.
  data->destination = destination.Resolve(graph.GetResolver());
  return data;
}

void NavMeshAgentControlClip::Describe(TypeInfo<NavMeshAgentControlClip>& t) {
  t.field("destination", &NavMeshAgentControlClip::destination);
}

std::unique_ptr<PlayableBehaviour> NavMeshAgentControlTrack::CreateTrackMixer(PlayableGraph&,
                                                                              GameObject&, int) {
  return std::make_unique<NavMeshAgentControlMixerBehaviour>();
}

REGISTER_TYPE(NavMeshAgentControlClip);
REGISTER_TRACK(NavMeshAgentControlTrack, NavMeshAgentControlClip, AIController);

}  // namespace _Vantle
