/*
 * The default for clip types that need no per-graph data.
 */
#include "platform/timeline/playable_asset.h"

std::unique_ptr<PlayableBehaviour> PlayableAsset::CreatePlayable(PlayableGraph&, GameObject&) {
  return nullptr;
}
