/*
 * Answers questions about a timeline by walking its track list: its length, its outputs and the
 * track behind a stream name.
 */
#include "platform/timeline/timeline_asset.h"

#include <algorithm>

double TimelineAsset::duration() const {
  double last = 0;
  for (const auto& track : tracks) last = std::max(last, track->end());
  return last;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> out;
  out.reserve(tracks.size());
  // The bindings point at tracks the asset owns, so they must not outlive it.
  for (const auto& track : tracks) out.push_back({track->name, track.get()});
  return out;
}

TrackAsset* TimelineAsset::FindTrack(std::string_view streamName) const {
  for (const auto& track : tracks)
    if (track->name == streamName) return track.get();
  return nullptr;
}

void TimelineAsset::Describe(TypeInfo<TimelineAsset>& t) {
  t.field("tracks", &TimelineAsset::tracks);
}
REGISTER_TYPE(TimelineAsset);
