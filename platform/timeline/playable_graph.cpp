/*
 * Runs one timeline: the constructor turns each track of the asset into a running record, Start
 * and Stop pass a hook to the created parts, and Evaluate turns the frame's time into weights and
 * local times that the track's mixer reads together with the bound object. A track's timings, clip
 * data and inputs share one index per clip. A mixer that could not be created stays null and its
 * track is skipped. Calls into behaviours are guarded one by one, so a failure in one does not
 * keep the others from running.
 */
#include "platform/timeline/playable_graph.h"

#include "platform/core/guarded_call.h"
#include "platform/timeline/playable_director.h"
#include "platform/timeline/timeline_asset.h"

PlayableGraph::PlayableGraph(PlayableDirector& director, const TimelineAsset& timeline)
    : m_director(director) {
  m_tracks.reserve(timeline.tracks.size());
  GameObject& owner = director.gameObject();
  for (const auto& source : timeline.tracks) {
    Track& track = m_tracks.emplace_back();
    track.asset = source.get();
    track.family = source->family();
    const int count = static_cast<int>(source->clips.size());
    track.timings.reserve(source->clips.size());
    track.clipData.resize(source->clips.size());
    track.inputs.resize(source->clips.size());
    for (int i = 0; i < count; ++i) {
      const TimelineClip& clip = source->clips[i];
      track.timings.push_back(clip.timing);
      // A clip without an asset keeps its slot with null data, so later indices still match the
      // timings.
      if (!clip.asset) continue;
      GuardedCall(director, "a timeline clip",
                  [&] { track.clipData[i] = clip.asset->CreatePlayable(*this, owner); });
      track.inputs[i].behaviour = track.clipData[i].get();
    }
    GuardedCall(director, "a timeline track",
                [&] { track.mixer = source->CreateTrackMixer(*this, owner, count); });
  }
}

PlayableGraph::~PlayableGraph() = default;

const ExposedPropertyTable& PlayableGraph::GetResolver() const {
  return m_director;
}

PlayableGraph::Track* PlayableGraph::Find(const TrackAsset* track) {
  for (Track& t : m_tracks)
    if (t.asset == track) return &t;
  return nullptr;
}

bool PlayableGraph::Bind(const TrackAsset* track, Object* value) {
  Track* t = Find(track);
  if (!t) return false;
  Object* bound = t->family && t->family->bind ? t->family->bind(value) : value;
  // The result replaces the old binding even when it is null, so a failed conversion also unbinds
  // the track.
  t->bound = Ref<Object>(bound);
  return bound != nullptr;
}

Object* PlayableGraph::BoundObject(const TrackAsset* track) const {
  for (const Track& t : m_tracks)
    if (t.asset == track) return t.bound.get();
  return nullptr;
}

void PlayableGraph::Notify(void (PlayableBehaviour::*hook)(Playable&)) {
  for (Track& track : m_tracks) {
    for (const auto& data : track.clipData) {
      if (!data) continue;
      Playable alone(*this, {});
      GuardedCall(m_director, "a timeline clip", [&] { ((*data).*hook)(alone); });
    }
    if (!track.mixer) continue;
    Playable mixer(*this, track.inputs);
    GuardedCall(m_director, "a timeline track", [&] { ((*track.mixer).*hook)(mixer); });
  }
}

void PlayableGraph::Start() {
  if (m_started) return;
  // Set before the hooks run, so a hook that calls Start again returns at once.
  m_started = true;
  Notify(&PlayableBehaviour::OnGraphStart);
}

void PlayableGraph::Stop() {
  if (!m_started) return;
  m_started = false;
  Notify(&PlayableBehaviour::OnGraphStop);
}

void PlayableGraph::Evaluate(const FrameData& frame) {
  for (Track& track : m_tracks) {
    for (std::size_t i = 0; i < track.inputs.size(); ++i) {
      track.inputs[i].weight = track.timings[i].Weight(frame.time);
      track.inputs[i].localTime = track.timings[i].LocalTime(frame.time);
    }
    if (!track.mixer) continue;
    Playable playable(*this, track.inputs);
    // Read anew in each evaluation and passed on even when null, so a mixer has to handle an
    // unbound track.
    Object* bound = track.bound.get();
    GuardedCall(m_director, "a timeline track",
                [&] { track.mixer->ProcessFrame(playable, frame, bound); });
  }
}
