#pragma once
// The built-in transform (animation) track: clips of pose keys that move the bound object's
// local position and rotation. Clips blend with one another by weight, and with the pose the
// object had on the track's first frame where the weights sum below 1; the graph's stop puts
// that pose back. A binding to an animator or any other component moves its object.
//   {"type": "AnimationTrack", "name": "Player", "clips": [{"start": 0, "duration": 2,
//     "fields": {"keys": [{"time": 0, "position": [0, 0, 0]},
//                         {"time": 2, "position": [0, 0, 3], "rotation": [0, 90, 0]}]}}]}
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/timeline/track_asset.h"

// One key of a pose clip, at seconds into the clip; between keys the pose is interpolated.
struct TransformKey {
  double time = 0;
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();

  static void DescribeRecord(RecordInfo<TransformKey>& r);
};

class AnimationPlayableAsset : public PlayableAsset {
 public:
  std::vector<TransformKey> keys;  // sorted by time when read

  ClipCaps clipCaps() const override { return ClipCaps::All; }
  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph,
                                                    GameObject& owner) override;
  static void Describe(TypeInfo<AnimationPlayableAsset>& t);

 private:
  void SortKeys(FieldContext&);
};

// A pose clip's data: its keys, sampled at the clip's local time.
class TransformClipPlayable : public PlayableBehaviour {
 public:
  explicit TransformClipPlayable(std::vector<TransformKey> keys) : m_keys(std::move(keys)) {}
  // False when the clip has no keys (it then leaves the pose alone).
  bool Sample(double localTime, Vector3& position, Quaternion& rotation) const;

 private:
  std::vector<TransformKey> m_keys;
};

class AnimationTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
};
