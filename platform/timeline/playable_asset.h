#pragma once
// The asset of one clip: its designer data (the clip's "fields" in the timeline file) and the
// clip data it makes for each graph that plays it.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/timeline/clip_caps.h"
#include "platform/timeline/playable.h"

class PlayableAsset : public ScriptableObject {
 public:
  // Blending unless the clip type declares otherwise.
  virtual ClipCaps clipCaps() const { return ClipCaps::Blending; }
  // The clip's data for one graph; `owner` is the director's object. Null: nothing to notify.
  // Exposed references resolve through graph.GetResolver().
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                            GameObject& owner);
};
