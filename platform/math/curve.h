#pragma once
// Keyframed float curve (tween eases, camera blends, designer curves).
#include <vector>

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key; infinite in or out makes the segment a step

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; of keys sharing a time only the first is kept; NaN times are
  // logged and dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Cubic Hermite between neighbouring keys; before the first key and after the last the curve
  // holds the end value. An empty curve reads 0; a NaN time reads NaN.
  float Evaluate(float time) const;

  // Inserts in time order; refuses (returns -1) a key at a time already used.
  int AddKey(const Keyframe& key);
  // Flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Out-of-range indices are logged and ignored.
  void RemoveKey(int index);
  // Replaces the key at index (re-sorted); returns its new index, or -1 when refused.
  int MoveKey(int index, const Keyframe& key);

  const std::vector<Keyframe>& keys() const { return m_keys; }
  void keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(m_keys.size()); }
  // Out-of-range indices are logged and read a default key.
  Keyframe operator[](int index) const;

  // Straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  std::vector<Keyframe> m_keys;
};
