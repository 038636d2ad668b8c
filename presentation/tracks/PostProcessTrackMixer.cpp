#include "presentation/tracks/PostProcessTrackMixer.h"

#include "platform/rendering/post_process_volume.h"
#include "presentation/tracks/PostProcessBehaviour.h"

namespace _Vantle {

void PostProcessTrackMixer::ProcessFrame(Playable& playable, const FrameData&, Object* playerData) {
  auto* volume = dynamic_cast<PostProcessVolume*>(playerData);
  if (!volume) return;
  // Profiles do not blend: a later clip takes over as soon as it has any weight.
  PostProcessProfile* profile = nullptr;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    const PostProcessBehaviour* clip = playable.GetInputBehaviour<PostProcessBehaviour>(i);
    if (clip && playable.GetInputWeight(i) > 0.f) profile = clip->profile.get();
  }
  volume->profile(profile);
}

}  // namespace _Vantle
