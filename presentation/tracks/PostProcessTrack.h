#pragma once
// The post-process track family: clips that swap the bound volume's profile.
//   {"type": "PostProcessTrack", "name": "Grade", "clips": [{"start": 0, "duration": 3,
//     "fields": {"Profile": "assets/post/caught.json"}}]}
#include <memory>

#include "platform/core/ref.h"
#include "platform/rendering/post_process_volume.h"
#include "platform/timeline/playable_asset.h"
#include "platform/timeline/track_asset.h"

namespace _Vantle {

class PostProcessClip : public PlayableAsset {
 public:
  Ref<PostProcessProfile> Profile;

  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                    GameObject& owner) override;

  static void Describe(TypeInfo<PostProcessClip>& t);
};

class PostProcessTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};

}  // namespace _Vantle
