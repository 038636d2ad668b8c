/*
 * Maps a director time to a clip's weight and its local time, using only the numbers in the clip's
 * timing.
 */
#include "platform/timeline/timeline_clip.h"

#include <algorithm>

namespace {

float EaseInOut(double u) {
  u = std::clamp(u, 0.0, 1.0);
  return static_cast<float>(u * u * (3.0 - 2.0 * u));
}

}  // namespace

float ClipTiming::Weight(double t) const {
  if (t < start || t > end()) return t >= holdFrom && t < holdUntil ? 1.f : 0.f;
  const double in = blendInDuration > 0 ? blendInDuration : easeInDuration;
  const double out = blendOutDuration > 0 ? blendOutDuration : easeOutDuration;
  float weight = 1.f;
  // With an ease-in of 2 s, 0.5 s into the clip gives u = 0.25 and weight 0.0625 * 2.5 = 0.15625.
  if (in > 0 && t - start < in) weight = std::min(weight, EaseInOut((t - start) / in));
  if (out > 0 && end() - t < out) weight = std::min(weight, EaseInOut((end() - t) / out));
  return weight;
}

double ClipTiming::LocalTime(double t) const {
  return std::clamp(t - start, 0.0, duration);
}
