#pragma once
// The running form of one timeline for one director: per track a mixer whose inputs are the
// track's clips (their data, weights and local times) and the object the track is bound to.
// Start and stop notify every clip's data and every mixer once each.
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/timeline/exposed_reference.h"
#include "platform/timeline/playable.h"
#include "platform/timeline/timeline_clip.h"

class PlayableDirector;
class TimelineAsset;
class TrackAsset;
struct TrackFamily;

class PlayableGraph {
 public:
  // Creates every track's mixer and every clip's data (game code, guarded: one that throws is
  // logged and that part is left empty).
  PlayableGraph(PlayableDirector& director, const TimelineAsset& timeline);
  ~PlayableGraph();
  PlayableGraph(const PlayableGraph&) = delete;
  PlayableGraph& operator=(const PlayableGraph&) = delete;

  // Where clips resolve their exposed references: the director's table.
  const ExposedPropertyTable& GetResolver() const;
  PlayableDirector& director() const { return m_director; }

  // Binds `track` to `value` as the track's binding type; false when the value has none.
  bool Bind(const TrackAsset* track, Object* value);
  // The bound object as the track's binding type, or null.
  Object* BoundObject(const TrackAsset* track) const;

  void Start();
  void Stop();
  bool IsStarted() const { return m_started; }
  // Every track's mixer with its inputs weighted at frame.time.
  void Evaluate(const FrameData& frame);

 private:
  struct Track {
    const TrackAsset* asset = nullptr;
    const TrackFamily* family = nullptr;
    std::unique_ptr<PlayableBehaviour> mixer;
    std::vector<ClipTiming> timings;
    std::vector<std::unique_ptr<PlayableBehaviour>> clipData;
    std::vector<PlayableInput> inputs;
    Ref<Object> bound;
  };

  Track* Find(const TrackAsset* track);
  void Notify(void (PlayableBehaviour::*hook)(Playable&));

  PlayableDirector& m_director;
  std::vector<Track> m_tracks;
  bool m_started = false;
};
