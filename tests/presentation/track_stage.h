#pragma once
// A stage for the cut-scene track families: a timeline written as content (so the families are
// found by type name), a director that plays it in a scene built in code, and a hand-fed mixer
// for weights a timeline cannot hit exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/asset_cache.h"
#include "platform/content/content_errors.h"
#include "platform/core.h"
#include "platform/scratch_content.h"
#include "platform/timeline/timeline.h"

namespace track_test {

constexpr double kFrame = 1 / 60.0;

class TrackStage : public ::testing::Test {
 protected:
  TrackStage() : world(content.Options()) {}

  // Writes the timeline made of `tracks` (a JSON array), builds the scene with `build`, and adds
  // "Director", which plays the timeline when asked. The asset is read once per World, so a
  // test stages one timeline (staging it again rebuilds the scene).
  PlayableDirector* Stage(const std::string& tracks, const std::function<void()>& build = {}) {
    content.Write(
        "assets/timelines/cut.json",
        R"({"type": "TimelineAsset", "name": "cut", "fields": {"tracks": )" + tracks + "}}");
    auto* timeline = world.Service<AssetCache>().Load<TimelineAsset>("assets/timelines/cut.json");
    world.LoadSceneNow(
        "Cut",
        [&] {
          if (build) build();
          director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
          director->playOnAwake = false;
          director->playableAsset = timeline;
        },
        LoadSceneMode::Single);
    return director;
  }

  // Binds the timeline's track streaming as `stream`.
  void Bind(const std::string& stream, Object* object) {
    const TrackAsset* track = director->playableAsset->FindTrack(stream);
    ASSERT_NE(track, nullptr) << stream;
    director->SetGenericBinding(track, object);
  }

  // Shows the director at `t` on the next frame.
  void ShowAt(double t) {
    director->time(t);
    world.Tick(kFrame);
  }

  // Mixers fed by hand need a staged scene (Stage("[]") will do); each stage gets a graph.
  // The graph's start for `mixer` with these inputs, as a director would send it.
  void StartGraph(PlayableBehaviour& mixer, std::span<const PlayableInput> inputs) {
    Playable playable(Graph(), inputs);
    mixer.OnGraphStart(playable);
  }
  void StopGraph(PlayableBehaviour& mixer, std::span<const PlayableInput> inputs) {
    Playable playable(Graph(), inputs);
    mixer.OnGraphStop(playable);
  }
  // One frame of `mixer` with these inputs.
  void Mix(PlayableBehaviour& mixer, std::span<const PlayableInput> inputs, Object* bound) {
    Playable playable(Graph(), inputs);
    mixer.ProcessFrame(playable, FrameData{}, bound);
  }

  static std::vector<PlayableInput> Inputs(const std::vector<PlayableBehaviour*>& clips,
                                           const std::vector<float>& weights) {
    std::vector<PlayableInput> inputs;
    for (std::size_t i = 0; i < clips.size(); ++i)
      inputs.push_back({clips[i], i < weights.size() ? weights[i] : 0.f, 0.0});
    return inputs;
  }

  ScratchContent content;
  World world;
  LogCapture log;
  PlayableDirector* director = nullptr;

 private:
  PlayableGraph& Graph() {
    if (!director) throw std::logic_error("stage a scene before mixing by hand");
    if (m_graphDirector.get() != director) {
      m_graph = std::make_unique<PlayableGraph>(*director, *director->playableAsset);
      m_graphDirector = director;
    }
    return *m_graph;
  }

  std::unique_ptr<PlayableGraph> m_graph;
  Ref<PlayableDirector> m_graphDirector;
};

}  // namespace track_test
