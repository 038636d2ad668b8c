#pragma once
// Mixes a post-process track into its volume each frame: the last clip in track order with any
// weight sets the volume's own profile; with none, the volume uses its shared profile again.
#include "platform/timeline/playable.h"

namespace _Vantle {

class PostProcessTrackMixer : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData& frame, Object* playerData) override;
};

}  // namespace _Vantle
