/*
 * Creates the playables of the emission track family and registers its types, with a renderer as
 * the binding. Clips hand out copies of their template, and the mixer combines them.
 */
#include "presentation/tracks/StandardMaterialEmissionTrack.h"

#include "platform/rendering/renderer.h"
#include "presentation/tracks/StandardMaterialEmissionMixerBehaviour.h"

namespace _Vantle {

std::unique_ptr<PlayableBehaviour> StandardMaterialEmissionClip::CreatePlayable(PlayableGraph&,
                                                                                GameObject&) {
  // The copy is needed because the mixer clears materialIndicesMatch on its inputs, and that mark
  // must not reach the clip itself.
  return std::make_unique<StandardMaterialEmissionBehaviour>(behaviourTemplate);
}

void StandardMaterialEmissionClip::Describe(TypeInfo<StandardMaterialEmissionClip>& t) {
  // The whole record sits under the single key "template", not as separate clip fields.
  t.field("template", &StandardMaterialEmissionClip::behaviourTemplate);
}

std::unique_ptr<PlayableBehaviour> StandardMaterialEmissionTrack::CreateTrackMixer(PlayableGraph&,
                                                                                   GameObject&,
                                                                                   int) {
  return std::make_unique<StandardMaterialEmissionMixerBehaviour>();
}

REGISTER_TYPE(StandardMaterialEmissionClip);
REGISTER_TRACK(StandardMaterialEmissionTrack, StandardMaterialEmissionClip, Renderer);

}  // namespace _Vantle
