#pragma once
// Probe track families for timeline tests: they record the graph's notifications and every
// frame's inputs, so a test reads what the timeline told its tracks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/core.h"
#include "platform/timeline/timeline.h"
#include "scratch_content.h"

// What one probe track saw on its last evaluated frame, and how many it saw.
struct ProbeFrame {
  int frames = 0;
  std::vector<float> weights;
  std::vector<double> localTimes;
  Object* bound = nullptr;
  FrameData frame;
};

struct ProbeRecord {
  std::vector<std::string> notes;  // "start a", "stop mixer Lines", ...
  std::map<std::string, ProbeFrame> tracks;
  std::vector<Transform*> spots;  // each clip's resolved reference, as made
};

inline ProbeRecord& Probes() {
  static ProbeRecord record;
  return record;
}

// What a probe track binds to; also a wiring target that notes what rings it.
class ProbeTarget : public Behaviour {
 public:
  void Ring(std::string what) { Probes().notes.push_back("ring " + what); }
  static void Describe(TypeInfo<ProbeTarget>& t) {
    t.method<void(std::string)>("Ring", &ProbeTarget::Ring);
  }
};

class ProbeClipData : public PlayableBehaviour {
 public:
  explicit ProbeClipData(std::string label) : m_label(std::move(label)) {}
  void OnGraphStart(Playable&) override { Probes().notes.push_back("start " + m_label); }
  void OnGraphStop(Playable&) override { Probes().notes.push_back("stop " + m_label); }

 private:
  std::string m_label;
};

// A clip that blends and holds.
class ProbeClip : public PlayableAsset {
 public:
  std::string label;
  ExposedReference<Transform> spot;

  std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, GameObject&) override {
    Probes().spots.push_back(spot.Resolve(graph.GetResolver()));
    return std::make_unique<ProbeClipData>(label);
  }
  ClipCaps clipCaps() const override { return ClipCaps::All; }
  static void Describe(TypeInfo<ProbeClip>& t) {
    t.field("label", &ProbeClip::label).field("spot", &ProbeClip::spot);
  }
};

// A clip with no capabilities.
class StiffClip : public ProbeClip {
 public:
  ClipCaps clipCaps() const override { return ClipCaps::None; }
  static void Describe(TypeInfo<StiffClip>& t) { t.base<ProbeClip>(); }
};

class ProbeMixer : public PlayableBehaviour {
 public:
  explicit ProbeMixer(std::string track) : m_track(std::move(track)) {}
  void OnGraphStart(Playable&) override { Probes().notes.push_back("start mixer " + m_track); }
  void OnGraphStop(Playable&) override { Probes().notes.push_back("stop mixer " + m_track); }
  void ProcessFrame(Playable& playable, const FrameData& frame, Object* bound) override {
    ProbeFrame& seen = Probes().tracks[m_track];
    ++seen.frames;
    seen.frame = frame;
    seen.bound = bound;
    seen.weights.clear();
    seen.localTimes.clear();
    for (int i = 0; i < playable.GetInputCount(); ++i) {
      seen.weights.push_back(playable.GetInputWeight(i));
      seen.localTimes.push_back(playable.GetInputTime(i));
    }
  }

 private:
  std::string m_track;
};

class ProbeTrack : public TrackAsset {
 public:
  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph&, GameObject&, int) override {
    return std::make_unique<ProbeMixer>(name);
  }
};

class StiffTrack : public ProbeTrack {};

// A director on "#director" that plays assets/timelines/cut.json (tracks as given; the asset is
// read once per World) in a scene with probe targets "#target" and "#other", a plain "#spot",
// an inactive "#lamp", "#mover" at (1, 2, 3) and a signal receiver "#ear". Each call replaces
// the scene and starts a fresh probe record.
inline PlayableDirector* StageCut(const ScratchContent& content, World& world,
                                  const std::string& tracks, const std::string& directorFields,
                                  const std::string& receiverFields = R"({"reactions": []})") {
  content.Write(
      "assets/timelines/cut.json",
      R"({"type": "TimelineAsset", "name": "cut", "fields": {"tracks": )" + tracks + "}}");
  content.Write("assets/signals/ping.json", R"({"type": "SignalAsset", "name": "ping"})");
  content.Write("assets/signals/pong.json", R"({"type": "SignalAsset", "name": "pong"})");
  std::string fields = R"("playableAsset": "assets/timelines/cut.json", "playOnAwake": false)";
  if (!directorFields.empty()) fields += ", " + directorFields;
  LoadJsonScene(world, "Cut",
                R"({"objects": [
    {"id": "director", "name": "Director",
     "components": [{"type": "PlayableDirector", "fields": {)" +
                    fields + R"(}}]},
    {"id": "target", "name": "Target", "components": [{"type": "ProbeTarget"}]},
    {"id": "other", "name": "Other", "components": [{"type": "ProbeTarget"}]},
    {"id": "spot", "name": "Spot"},
    {"id": "lamp", "name": "Lamp", "active": false},
    {"id": "mover", "name": "Mover", "position": [1, 2, 3]},
    {"id": "ear", "name": "Ear", "components": [
      {"type": "ProbeTarget"}, {"type": "SignalReceiver", "fields": )" +
                    receiverFields + R"(}]}]})");
  Probes() = {};
  return FindObjectOfType<PlayableDirector>();
}

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() : world(content.Options()) { Probes() = {}; }

  PlayableDirector* Stage(const std::string& tracks, const std::string& directorFields = "",
                          const std::string& receiverFields = R"({"reactions": []})") {
    return StageCut(content, world, tracks, directorFields, receiverFields);
  }

  // Shows the director at `t` on the next frame.
  void ShowAt(PlayableDirector& director, double t) {
    director.time(t);
    world.Tick(1 / 60.0);
  }

  static GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject& go) {
      if (!found && go.name == name) found = &go;
    });
    return found;
  }

  ScratchContent content;
  World world;
  LogCapture log;
};
