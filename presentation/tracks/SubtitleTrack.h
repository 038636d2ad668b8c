#pragma once
// The subtitle track family: clips of timed lines shown on the bound text label.
//   {"type": "SubtitleTrack", "name": "Lines", "clips": [{"start": 0.5, "duration": 2,
//     "easeIn": 0.25, "fields": {"template": {"text": "Who goes there?", "fontSize": 16}}}]}
#include <memory>

#include "platform/timeline/playable_asset.h"
#include "platform/timeline/track_asset.h"
#include "presentation/tracks/SubtitleBehaviour.h"

namespace _Vantle {

class SubtitleClip : public PlayableAsset {
 public:
  // Copied into each graph's clip data.
  SubtitleBehaviour behaviourTemplate;

  ClipCaps clipCaps() const override { return ClipCaps::Blending; }
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                    GameObject& owner) override;

  static void Describe(TypeInfo<SubtitleClip>& t);
};

class SubtitleTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};

}  // namespace _Vantle
