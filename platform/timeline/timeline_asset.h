#pragma once
// A timeline: a data asset of tracks, each a stream that directors bind to a scene object.
//   {"type": "TimelineAsset", "fields": {"tracks": [
//     {"type": "ActivationTrack", "name": "Root", "clips": [{"start": 0, "duration": 4}]},
//     {"type": "SubtitleTrack", "name": "Lines", "clips": [
//       {"start": 0.5, "duration": 2, "easeIn": 0.25, "easeOut": 0.25,
//        "fields": {"template": {"text": "Who goes there?"}}}]}]}}
// Clip keys: start, duration (> 0), easeIn, easeOut, preExtrapolation and postExtrapolation
// ("None" or "Hold"), and fields (the clip type's registered fields).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/timeline/track_asset.h"

// One output of a timeline: a track and the stream name it is bound by.
struct PlayableBinding {
  std::string streamName;
  TrackAsset* sourceObject = nullptr;
};

using TrackList = std::vector<std::unique_ptr<TrackAsset>>;

// Reads the track list; each bad track or clip is one content error and is left out.
template <>
struct FieldCodec<TrackList> {
  static void Read(TrackList& out, const nlohmann::json& j, FieldContext& ctx);
};

class TimelineAsset : public ScriptableObject {
 public:
  TrackList tracks;

  // Until the end of the latest track (0 with none).
  double duration() const;
  // The tracks in the asset's order, with their stream names.
  std::vector<PlayableBinding> outputs() const;
  // The first track streaming as `streamName`, or null.
  TrackAsset* FindTrack(std::string_view streamName) const;

  static void Describe(TypeInfo<TimelineAsset>& t);
};
