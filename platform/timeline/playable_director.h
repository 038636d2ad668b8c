#pragma once
// The director: plays one timeline asset in its scene. It binds each track by stream name from
// its own table, resolves the asset's exposed references from another, and evaluates at step
// 10 of the frame on game time (or unscaled time).
//   {"type": "PlayableDirector", "fields": {"playableAsset": "assets/timelines/intro.json",
//     "extrapolationMode": "None", "playOnAwake": false,
//     "bindings": {"Player": "#player-model", "Lines": "#subtitle"},
//     "references": {"GuardSpot": "#spot"}}}
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/timeline/exposed_reference.h"
#include "platform/timeline/playable_graph.h"
#include "platform/timeline/timeline_asset.h"

// What a director does at the end of its timeline.
enum class DirectorWrapMode {
  Hold,  // stays on the last frame, still playing
  Loop,  // goes on from the start; the graph does not restart
  None,  // evaluates the last frame, then stops
};

enum class DirectorUpdateMode {
  GameTime,          // scaled: a time scale of 0 holds it
  UnscaledGameTime,  // real frame time
};

enum class PlayState { Stopped, Paused, Playing };

template <>
struct EnumNames<DirectorWrapMode> {
  static constexpr std::pair<DirectorWrapMode, const char*> values[] = {
      {DirectorWrapMode::Hold, "Hold"},
      {DirectorWrapMode::Loop, "Loop"},
      {DirectorWrapMode::None, "None"}};
};

template <>
struct EnumNames<DirectorUpdateMode> {
  static constexpr std::pair<DirectorUpdateMode, const char*> values[] = {
      {DirectorUpdateMode::GameTime, "GameTime"},
      {DirectorUpdateMode::UnscaledGameTime, "UnscaledGameTime"}};
};

// Scene objects by name, from content as {"Player": "#model", "Camera": "#brain"}.
struct NamedObject {
  std::string name;
  Ref<Object> object;
};
using NamedObjects = std::vector<NamedObject>;

template <>
struct FieldCodec<NamedObjects> {
  static void Read(NamedObjects& out, const nlohmann::json& j, FieldContext& ctx);
  // Written back as read, so a scene with directors can be copied and saved.
  static void Write(const NamedObjects& in, nlohmann::json& j, WriteContext& ctx);
};

class PlayableDirector : public Behaviour, public ExposedPropertyTable {
 public:
  Ref<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = true;           // plays each time the director is enabled
  NamedObjects bindings;             // stream name -> object
  NamedObjects references;           // exposed name -> object
  Event<PlayableDirector*> played;   // on Play and Resume
  Event<PlayableDirector*> stopped;  // after the graph stopped

  // From stopped: builds the graph, starts it and plays from `time` (0 after a stop). From
  // paused: resumes. While playing: nothing.
  void Play();
  void Pause();
  void Resume();
  // Stops the graph (each clip's data and mixer hear it once), time back to 0. Inside the
  // director's own evaluation it takes effect when the evaluation ends.
  void Stop();

  double time() const { return m_time; }
  // Moves the play head (clamped to 0..duration); the next evaluation shows that time without
  // advancing, and signals passed over do not fire.
  void time(double value);
  double duration() const;
  PlayState state() const { return m_state; }
  // Null while stopped.
  PlayableGraph* playableGraph() const { return m_graph.get(); }

  // Bindings set in code win over the table; they apply at once to a playing graph.
  void SetGenericBinding(const TrackAsset* track, Object* value);
  // What the track is bound to (as given, before conversion to the track's binding type).
  Object* GetGenericBinding(const TrackAsset* track) const;
  void SetReferenceValue(const std::string& name, Object* value);
  Object* GetReferenceValue(std::string_view name) const override;

  void OnEnable() override;
  void OnDisable() override;
  // The director's part of step 10 (called by the timeline system).
  void Advance(double gameDelta, double unscaledDelta);

  static void Describe(TypeInfo<PlayableDirector>& t);

 private:
  void CheckFields(FieldContext& ctx);
  void BindAll();
  void Evaluate(const FrameData& frame);
  void FinishStop();
  std::string Label() const;

  std::unique_ptr<PlayableGraph> m_graph;
  PlayState m_state = PlayState::Stopped;
  double m_time = 0;
  bool m_jumped = false;
  bool m_evaluating = false;
  bool m_stopPending = false;
  std::vector<std::pair<const TrackAsset*, Ref<Object>>> m_codeBindings;
  mutable std::vector<std::string> m_reportedReferences;  // missing names, logged once each
};
