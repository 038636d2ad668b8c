#pragma once
// One clip on a track: where it lies on the timeline, how it eases and blends, and its asset.
#include <limits>
#include <memory>
#include <utility>

#include "platform/core/field_codec.h"
#include "platform/timeline/playable_asset.h"

enum class ClipExtrapolation { None, Hold };

template <>
struct EnumNames<ClipExtrapolation> {
  static constexpr std::pair<ClipExtrapolation, const char*> values[] = {
      {ClipExtrapolation::None, "None"}, {ClipExtrapolation::Hold, "Hold"}};
};

// The numbers that decide a clip's weight and local time at a director time.
struct ClipTiming {
  double start = 0;
  double duration = 0;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  // Set from overlaps with the neighbouring clips; they replace the ease on that side, so the
  // two weights sum to 1 across the overlap.
  double blendInDuration = 0;
  double blendOutDuration = 0;
  // Held stretches outside the clip (empty unless the clip holds): weight 1 at the clip's first
  // or last frame.
  double holdFrom = 0;
  double holdUntil = 0;

  double end() const { return start + duration; }
  // 0..1: 0 outside the clip and its holds; rising over the ease-in (or blend-in), falling over
  // the ease-out (or blend-out), on the ease-in-out curve 3u^2 - 2u^3.
  float Weight(double t) const;
  // Seconds into the clip, clamped to it (a held stretch shows the first or last frame).
  double LocalTime(double t) const;
};

struct TimelineClip {
  ClipTiming timing;
  ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
  ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
  std::unique_ptr<PlayableAsset> asset;

  double start() const { return timing.start; }
  double duration() const { return timing.duration; }
  double end() const { return timing.end(); }
};
