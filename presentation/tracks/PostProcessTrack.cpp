/*
 * Builds the runtime side of post-process clips and ties the track to a volume. The profile
 * travels from the clip into a fresh data object, which the mixer then picks by weight.
 */
#include "presentation/tracks/PostProcessTrack.h"

#include "presentation/tracks/PostProcessBehaviour.h"
#include "presentation/tracks/PostProcessTrackMixer.h"

namespace _Vantle {

std::unique_ptr<PlayableBehaviour> PostProcessClip::CreatePlayable(PlayableGraph&, GameObject&) {
  auto data = std::make_unique<PostProcessBehaviour>();
  // A clip without a profile can still win in the mixer, and then the volume is handed null.
  data->profile = Profile;
  return data;
}

void PostProcessClip::Describe(TypeInfo<PostProcessClip>& t) {
  t.field("Profile", &PostProcessClip::Profile);
}

std::unique_ptr<PlayableBehaviour> PostProcessTrack::CreateTrackMixer(PlayableGraph&, GameObject&,
                                                                      int) {
  return std::make_unique<PostProcessTrackMixer>();
}

REGISTER_TYPE(PostProcessClip);
REGISTER_TRACK(PostProcessTrack, PostProcessClip, PostProcessVolume);

}  // namespace _Vantle
