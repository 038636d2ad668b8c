#pragma once
// The built-in activation track: its bound object is active while one of the track's clips is
// (weight above 0) and inactive elsewhere; the graph's stop gives it back its own state.
//   {"type": "ActivationTrack", "name": "Root", "clips": [{"start": 0, "duration": 4.5}]}
#include "platform/timeline/track_asset.h"

class ActivationPlayableAsset : public PlayableAsset {
 public:
  ClipCaps clipCaps() const override { return ClipCaps::None; }
};

class ActivationTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};
