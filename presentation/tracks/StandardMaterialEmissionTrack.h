#pragma once
// The material-emission track family: clips that animate the emission colour of one material
// slot of the bound renderer.
//   {"type": "StandardMaterialEmissionTrack", "name": "Glow", "clips": [{"start": 0,
//     "duration": 2, "easeIn": 1, "fields": {"template": {"materialIndex": 1,
//     "color": [2, 0, 0, 1]}}}]}
#include <memory>

#include "platform/timeline/playable_asset.h"
#include "platform/timeline/track_asset.h"
#include "presentation/tracks/StandardMaterialEmissionBehaviour.h"

namespace _Vantle {

class StandardMaterialEmissionClip : public PlayableAsset {
 public:
  // Copied into each graph's clip data.
  StandardMaterialEmissionBehaviour behaviourTemplate;

  ClipCaps clipCaps() const override { return ClipCaps::All; }
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                    GameObject& owner) override;

  static void Describe(TypeInfo<StandardMaterialEmissionClip>& t);
};

class StandardMaterialEmissionTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};

}  // namespace _Vantle
