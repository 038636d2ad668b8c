/*
 * Supplies the subtitle track's playables and registers the family against a text label; each
 * graph mixes its own copies of the clip templates.
 */
#include "presentation/tracks/SubtitleTrack.h"

#include "platform/ui/text.h"
#include "presentation/tracks/SubtitleMixerBehaviour.h"

namespace _Vantle {

std::unique_ptr<PlayableBehaviour> SubtitleClip::CreatePlayable(PlayableGraph&, GameObject&) {
  return std::make_unique<SubtitleBehaviour>(behaviourTemplate);
}

void SubtitleClip::Describe(TypeInfo<SubtitleClip>& t) {
  t.field("template", &SubtitleClip::behaviourTemplate);
}

std::unique_ptr<PlayableBehaviour> SubtitleTrack::CreateTrackMixer(PlayableGraph&, GameObject&,
                                                                   int) {
  // The input count can be ignored here, since the mixer asks its playable for it every frame.
  return std::make_unique<SubtitleMixerBehaviour>();
}

REGISTER_TYPE(SubtitleClip);
REGISTER_TRACK(SubtitleTrack, SubtitleClip, Text);

}  // namespace _Vantle
