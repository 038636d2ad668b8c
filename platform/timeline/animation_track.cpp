/*
 * Turns pose keys into a local position and rotation for the bound object. The asset sorts its
 * keys when read and gives each graph's playable its own copy, whose sampling relies on that
 * order. Each frame the mixer samples the clips that have weight, blends them with the pose the
 * object had when this mixer first got it, and writes the result to the transform. That base pose
 * goes back on a stop or a change of target.
 */
#include "platform/timeline/animation_track.h"

#include <algorithm>

#include "platform/core/transform.h"

void TransformKey::DescribeRecord(RecordInfo<TransformKey>& r) {
  r.field("time", &TransformKey::time)
      .field("position", &TransformKey::position)
      .field("rotation", &TransformKey::rotation);
}

// Stable, so keys with equal times keep their file order. Such a pair makes a step: sampling runs
// up to the first and goes on from the last.
void AnimationPlayableAsset::SortKeys(FieldContext&) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
}

std::unique_ptr<PlayableBehaviour> AnimationPlayableAsset::CreatePlayable(PlayableGraph&,
                                                                          GameObject&) {
  return std::make_unique<TransformClipPlayable>(keys);
}

void AnimationPlayableAsset::Describe(TypeInfo<AnimationPlayableAsset>& t) {
  t.field("keys", &AnimationPlayableAsset::keys).check(&AnimationPlayableAsset::SortKeys);
}

bool TransformClipPlayable::Sample(double localTime, Vector3& position,
                                   Quaternion& rotation) const {
  if (m_keys.empty()) return false;
  // Finds the first key later than localTime, so below a.time <= localTime < b.time and the
  // division has no zero span. With keys at 0 and 2, time 0.5 gives u = 0.25.
  auto after = std::upper_bound(m_keys.begin(), m_keys.end(), localTime,
                                [](double t, const TransformKey& k) { return t < k.time; });
  // Outside the keys the nearest edge pose holds, so a clip with a single key gives a constant
  // pose.
  if (after == m_keys.begin() || after == m_keys.end()) {
    const TransformKey& edge = after == m_keys.begin() ? m_keys.front() : m_keys.back();
    position = edge.position;
    rotation = edge.rotation;
    return true;
  }
  const TransformKey& a = *(after - 1);
  const TransformKey& b = *after;
  const float u = static_cast<float>((localTime - a.time) / (b.time - a.time));
  position = Vector3::Lerp(a.position, b.position, u);
  rotation = Quaternion::Slerp(a.rotation, b.rotation, u);
  return true;
}

namespace {

class TransformMixer final : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
    auto* target = dynamic_cast<GameObject*>(playerData);
    if (!target) return;
    Transform& transform = target->transform();
    // The old target must get its pose back before the new one's is recorded, since both use the
    // same base fields.
    if (m_target.get() != target) {
      Restore();
      m_target = Ref<GameObject>(target);
      m_basePosition = transform.localPosition();
      m_baseRotation = transform.localRotation();
    }
    float total = 0.f;
    for (int i = 0; i < playable.GetInputCount(); ++i) total += playable.GetInputWeight(i);
    // The pose the object came with fills what the clips leave; each clip then blends in by its
    // share of the weight so far.
    float weightSoFar = std::max(0.f, 1.f - total);
    Vector3 position = m_basePosition * weightSoFar;
    Quaternion rotation = m_baseRotation;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
      const float w = playable.GetInputWeight(i);
      auto* clip = playable.GetInputBehaviour<TransformClipPlayable>(i);
      Vector3 p;
      Quaternion q;
      if (!(w > 0.f) || !clip || !clip->Sample(playable.GetInputTime(i), p, q)) {
        // A clip that yields no pose adds the base position for its weight; without this the
        // object would be pulled towards the origin.
        position += m_basePosition * std::max(w, 0.f);
        weightSoFar += std::max(w, 0.f);
        continue;
      }
      position += p * w;
      weightSoFar += w;
      // Slerp mixes two rotations at a time, so each clip enters by its share so far. Two clips at
      // 0.5 leave no base share and get factors 1 and then 0.5, an even mix.
      rotation = Quaternion::Slerp(rotation, q, w / weightSoFar);
    }
    transform.localPosition(position);
    transform.localRotation(rotation);
  }

  void OnGraphStop(Playable&) override { Restore(); }

 private:
  void Restore() {
    GameObject* target = m_target.get();
    m_target = Ref<GameObject>();
    if (!target) return;
    target->transform().localPosition(m_basePosition);
    target->transform().localRotation(m_baseRotation);
  }

  Ref<GameObject> m_target;
  Vector3 m_basePosition;
  Quaternion m_baseRotation;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> AnimationTrack::CreateTrackMixer(PlayableGraph&, GameObject&,
                                                                    int) {
  return std::make_unique<TransformMixer>();
}

REGISTER_TYPE(AnimationPlayableAsset);
REGISTER_TRACK(AnimationTrack, AnimationPlayableAsset, GameObject);
