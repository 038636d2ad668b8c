/*
 * Measures world ticks while a director plays a generated timeline of overlapping pose clips.
 * PoseTimeline builds the tracks as JSON and reads them through FieldCodec, with NoReferences
 * answering the lookups. The benchmark then binds each output to a new object, starts the director
 * and ticks the world.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "platform/core.h"
#include "platform/timeline/timeline.h"

namespace {

// Reading a timeline written in the benchmark itself: no scene, no other assets.
class NoReferences : public FieldContext {
 public:
  // Lookups yield null, and errors are logged rather than thrown.
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
  Object* ResolveAsset(std::string_view) override { return nullptr; }
  void Error(const std::string& message) override { Log::Error(message); }
};

// `tracks` transform tracks of `clips` pose clips each; neighbouring clips overlap and blend.
std::unique_ptr<TimelineAsset> PoseTimeline(int tracks, int clips) {
  nlohmann::json list = nlohmann::json::array();
  for (int t = 0; t < tracks; ++t) {
    nlohmann::json track = {{"type", "AnimationTrack"}, {"name", "Track" + std::to_string(t)}};
    track["clips"] = nlohmann::json::array();
    for (int c = 0; c < clips; ++c) {
      nlohmann::json keys = nlohmann::json::array(
          {{{"time", 0}, {"position", {c, 0, t}}, {"rotation", {0, c * 10, 0}}},
           {{"time", 1}, {"position", {c + 1, 1, t}}, {"rotation", {0, c * 10 + 10, 0}}}});
      // Starts are 0.8 apart but clips last 1.0, so clip 0 (0 to 1.0) shares 0.2 with clip 1 (0.8
      // to 1.8). Ten clips end at 8.2. Only the first has an ease-in, having no predecessor to
      // blend with.
      track["clips"].push_back({{"start", c * 0.8},
                                {"duration", 1.0},
                                {"easeIn", c == 0 ? 0.1 : 0.0},
                                {"fields", {{"keys", keys}}}});
    }
    list.push_back(track);
  }
  auto timeline = std::make_unique<TimelineAsset>();
  NoReferences context;
  FieldCodec<TrackList>::Read(timeline->tracks, list, context);
  return timeline;
}

void BM_DirectorFrame20Tracks10Clips(benchmark::State& state) {
  World world;
  std::unique_ptr<TimelineAsset> timeline = PoseTimeline(20, 10);
  PlayableDirector* director = nullptr;
  world.LoadSceneNow("Cut", [&] {
    GameObject* owner = GameObject::Create("Director");
    // The owner stays inactive until the director has its settings and bindings.
    owner->SetActive(false);
    director = owner->AddComponent<PlayableDirector>();
    director->playOnAwake = false;
    // Looping keeps clips playing however many iterations run past the timeline's end.
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->playableAsset = Ref<TimelineAsset>(timeline.get());
    for (const PlayableBinding& output : timeline->outputs())
      director->SetGenericBinding(output.sourceObject, GameObject::Create(output.streamName));
    owner->SetActive(true);
  });
  // The scene lambda assigns director, so it must have run by now.
  director->Play();
  world.RunFrames(3);  // the graph has started
  state.counters["allocs_per_frame"] =
      AllocationsPerIteration(state, [&] { world.Tick(1 / 60.0); });
  double clips = 0;
  for (const auto& track : timeline->tracks) clips += static_cast<double>(track->clips.size());
  state.counters["clips"] = clips;
}
BENCHMARK(BM_DirectorFrame20Tracks10Clips)->Unit(benchmark::kMicrosecond);

}  // namespace
