/*
 * Keeps keys in strictly increasing time order and evaluates a cubic between the two keys around a
 * time. The bulk setter filters, sorts and removes duplicates, while AddKey inserts at the
 * searched position and MoveKey builds on it. Evaluate relies on that order for its binary search
 * and for a segment length that is never zero.
 */
#include "platform/math/curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

// True means the index is bad and already logged, so callers only choose their fallback result.
bool BadIndex(int index, std::size_t size, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < size) return false;
  Log::Error(std::string("AnimationCurve.") + what +
             ": key index out of range: " + std::to_string(index));
  return true;
}

// NaN compares false with everything, which would break the ordering that the sort and searches
// need.
bool NanTime(const Keyframe& key) {
  if (!std::isnan(key.time)) return false;
  Log::Error("AnimationCurve: key with a NaN time ignored");
  return true;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  this->keys(std::move(keys));
}

void AnimationCurve::keys(std::vector<Keyframe> keys) {
  keys.erase(std::remove_if(keys.begin(), keys.end(), NanTime), keys.end());
  // Stable, so keys sharing a time stay in the order given and unique keeps the one listed first.
  std::stable_sort(keys.begin(), keys.end(), Earlier);
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  m_keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.f;
  if (std::isnan(time)) return time;
  // Past these two tests time lies strictly between the first and last key, so both neighbours
  // below exist. A single key is always answered here.
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;

  // First key strictly after `time`; the segment is [next - 1, next].
  const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // The left value holds until the next key's time is reached; this also keeps infinity out of the
  // sums below.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  // Tangents are slopes per unit of time, so dt scales them to the 0..1 parameter s. With flat
  // keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
  const double dt = static_cast<double>(k1.time) - k0.time;
  const double s = (time - k0.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
  const double h10 = s3 - 2.0 * s2 + s;
  const double h01 = -2.0 * s3 + 3.0 * s2;
  const double h11 = s3 - s2;
  return static_cast<float>(h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value +
                            h11 * dt * k1.inTangent);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (NanTime(key)) return -1;
  const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, Earlier);
  if (at != m_keys.end() && at->time == key.time) return -1;
  const auto index = at - m_keys.begin();
  m_keys.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (BadIndex(index, m_keys.size(), "RemoveKey")) return;
  m_keys.erase(m_keys.begin() + index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (BadIndex(index, m_keys.size(), "MoveKey")) return -1;
  // Removed before adding, so a key may keep its own time. The returned index counts after
  // removal: with times 0, 1, 2, moving key 0 to 1.5 returns 1.
  const Keyframe old = m_keys[static_cast<std::size_t>(index)];
  m_keys.erase(m_keys.begin() + index);
  const int placed = AddKey(key);
  if (placed < 0) AddKey(old);  // another key holds that time: keep the curve as it was
  return placed;
}

Keyframe AnimationCurve::operator[](int index) const {
  if (BadIndex(index, m_keys.size(), "operator[]")) return {};
  return m_keys[static_cast<std::size_t>(index)];
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Ends given in reverse order yield the same slope, and the constructor sorts the keys.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}
