#pragma once
// The guard-target track family: clips that send the bound guard to a spot of the scene. The
// spot is an exposed reference that each director maps to an object of its own scene.
//   {"type": "NavMeshAgentControlTrack", "name": "Guard", "clips": [{"start": 0, "duration": 2,
//     "fields": {"destination": "GuardSpot"}}]}
#include <memory>

#include "platform/core/transform.h"
#include "platform/timeline/exposed_reference.h"
#include "platform/timeline/playable_asset.h"
#include "platform/timeline/track_asset.h"
#include "presentation/tracks/NavMeshAgentControlBehaviour.h"

namespace _Vantle {

class NavMeshAgentControlClip : public PlayableAsset {
 public:
  ExposedReference<Transform> destination;
  // Copied into each graph's clip data, with `destination` resolved. Nothing of it is designer
  // data: the spot comes from the reference and the flag from the play.
  NavMeshAgentControlBehaviour behaviourTemplate;

  ClipCaps clipCaps() const override { return ClipCaps::None; }
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                    GameObject& owner) override;

  static void Describe(TypeInfo<NavMeshAgentControlClip>& t);
};

class NavMeshAgentControlTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};

}  // namespace _Vantle
