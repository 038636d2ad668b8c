#pragma once
// Tracks and the registry of track families. A family is a track type, the clip type its clips
// hold and the type of object it binds; content names it by type name:
//
//   class SubtitleTrack : public TrackAsset {
//    public:
//     std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph&, GameObject&,
//                                                         int inputCount) override;
//   };
//   REGISTER_TRACK(SubtitleTrack, SubtitleClip, Text);   // SubtitleClip: REGISTER_TYPE too
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/timeline/binding_cast.h"
#include "platform/timeline/timeline_clip.h"

class TrackAsset;

struct TrackFamily {
  std::string name;
  std::type_index trackType = typeid(void);
  std::type_index clipType = typeid(void);  // void: the track holds no clips
  std::string bindingTypeName;
  // The object a binding names, as the family's binding type (null when it has none).
  Object* (*bind)(Object*) = nullptr;

  // The clip type's registered description, or null (no clips, or not registered).
  const TypeDescriptor* ClipDescriptor() const;
};

class TrackRegistry {
 public:
  static TrackRegistry& Get();
  void Add(TrackFamily family);
  const TrackFamily* Find(std::string_view name) const;
  const TrackFamily* Find(std::type_index trackType) const;

 private:
  std::vector<std::unique_ptr<TrackFamily>> m_families;
  std::unordered_map<std::string, const TrackFamily*> m_byName;
  std::unordered_map<std::type_index, const TrackFamily*> m_byType;
};

// A track of a timeline asset. Its name is the stream name that directors bind.
class TrackAsset : public ScriptableObject {
 public:
  // Sorted by start when the asset is read.
  std::vector<TimelineClip> clips;

  const std::vector<TimelineClip>& GetClips() const { return clips; }
  // The family the track was read as (null for a track made in code without one).
  const TrackFamily* family() const;

  // The track's mixer, with one input per clip. The default mixes nothing.
  virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph,
                                                              GameObject& owner, int inputCount);
  // The last moment the track uses; the timeline lasts until the latest of its tracks.
  virtual double end() const;
};

template <class Track, class Clip, class Binding>
bool RegisterTrack(std::string name, std::string bindingTypeName) {
  static_assert(std::is_base_of_v<TrackAsset, Track>);
  static_assert(std::is_void_v<Clip> || std::is_base_of_v<PlayableAsset, Clip>);
  static_assert(std::is_base_of_v<Object, Binding>);
  TrackFamily family;
  family.name = name;
  family.trackType = typeid(Track);
  family.clipType = typeid(Clip);
  family.bindingTypeName = std::move(bindingTypeName);
  family.bind = [](Object* o) -> Object* {
    if constexpr (std::is_same_v<Binding, Object>)
      return o;
    else
      return BindingAs<Binding>(o);
  };
  TrackRegistry::Get().Add(std::move(family));
  return RegisterType<Track>(std::move(name));
}

// CLIP is void for a track without clips; BINDING is Object for a track that takes any object.
#define REGISTER_TRACK_NAMED(T, NAME, CLIP, BINDING)           \
  [[maybe_unused]] static const bool registered_track_##NAME = \
      ::RegisterTrack<T, CLIP, BINDING>(#NAME, #BINDING)
#define REGISTER_TRACK(T, CLIP, BINDING) REGISTER_TRACK_NAMED(T, T, CLIP, BINDING)
