/*
 * Plays a timeline in a scene. Play builds a graph, binds its tracks and starts it; Advance then
 * moves the time, applies the wrap mode and evaluates the graph; FinishStop takes the graph down
 * and resets the time. The graph lives from Play to FinishStop, through pauses too. Code run by an
 * evaluation may call back into the director, so m_evaluating puts off a stop until the evaluation
 * returns, while m_jumped marks a time that was set and not reached by playing.
 */
#include "platform/timeline/playable_director.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/timeline/timeline_system.h"

void FieldCodec<NamedObjects>::Read(NamedObjects& out, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_object()) throw FieldError("expected an object of names and \"#id\" references");
  out.clear();
  for (const auto& [name, value] : j.items()) {
    try {
      Object* o = ResolveReference(
          value, ctx, [](Object* c) -> Object* { return c; }, true);
      out.push_back({name, Ref<Object>(o)});
    } catch (const FieldError& e) {
      // Thrown again with the entry's name in front, so the message tells which reference failed.
      throw FieldError("\"" + name + "\": " + e.what());
    }
  }
}

void FieldCodec<NamedObjects>::Write(const NamedObjects& in, nlohmann::json& j, WriteContext& ctx) {
  j = nlohmann::json::object();
  for (const NamedObject& entry : in) j[entry.name] = WriteReference(entry.object.get(), ctx);
}

std::string PlayableDirector::Label() const {
  return "PlayableDirector on '" + gameObject().name + "'";
}

double PlayableDirector::duration() const {
  const TimelineAsset* timeline = playableAsset.get();
  return timeline ? timeline->duration() : 0.0;
}

void PlayableDirector::Play() {
  if (!IsAlive()) return;
  if (m_state == PlayState::Playing) return;
  if (m_state == PlayState::Paused) {
    Resume();
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning(Label() + ": Play on a disabled or inactive director is ignored");
    return;
  }
  // Until the running evaluation returns, the old graph is still in use, and a new one made here
  // would destroy it.
  if (m_stopPending) {
    Log::Warning(Label() + ": Play while its own stop is pending is ignored");
    return;
  }
  TimelineAsset* timeline = playableAsset.get();
  if (!timeline) {
    Log::Warning(Label() + ": has no timeline to play");
    return;
  }
  m_graph = std::make_unique<PlayableGraph>(*this, *timeline);
  BindAll();
  // A time set while stopped is where play starts, clamped to the timeline assigned now. With
  // m_jumped set, the first Advance evaluates at this time without moving it.
  m_time = std::clamp(m_time, 0.0, timeline->duration());
  m_jumped = true;
  m_state = PlayState::Playing;
  m_graph->Start();
  if (m_state == PlayState::Playing) played.Invoke(this);
}

// A track with no binding, or with one of the wrong type, costs a warning; the remaining tracks
// are still bound.
void PlayableDirector::BindAll() {
  const TimelineAsset* timeline = playableAsset.get();
  if (!timeline || !m_graph) return;
  for (const auto& track : timeline->tracks) {
    Object* given = GetGenericBinding(track.get());
    if (!given) {
      // Expected for a track whose stream the scene leaves open.
      Log::Warning(Label() + ": track \"" + track->name + "\" has no binding");
      continue;
    }
    if (!m_graph->Bind(track.get(), given)) {
      const TrackFamily* family = track->family();
      Log::Warning(Label() + ": the binding of track \"" + track->name + "\" has no " +
                   (family ? family->bindingTypeName : std::string("object of its type")));
    }
  }
}

void PlayableDirector::Pause() {
  if (m_state == PlayState::Playing) m_state = PlayState::Paused;
}

void PlayableDirector::Resume() {
  if (m_state != PlayState::Paused) return;
  m_state = PlayState::Playing;
  played.Invoke(this);
}

void PlayableDirector::Stop() {
  if (m_state == PlayState::Stopped && !m_graph) return;
  m_state = PlayState::Stopped;
  // The graph is in use further up the stack, so Evaluate finishes the stop once it returns. The
  // state already reads Stopped.
  if (m_evaluating) {
    m_stopPending = true;
    return;
  }
  FinishStop();
}

void PlayableDirector::FinishStop() {
  m_stopPending = false;
  // Taken out first: a stop notification that disables this director finds nothing to stop.
  std::unique_ptr<PlayableGraph> graph = std::move(m_graph);
  m_time = 0;
  m_jumped = false;
  if (!graph) return;
  graph->Stop();
  graph.reset();
  // The graph is gone and the state is reset before listeners hear of it, so one of them can call
  // Play and get a new graph.
  stopped.Invoke(this);
}

// Does not evaluate: the new time shows at the next Advance while playing. Without a timeline the
// duration is 0, and so is the time.
void PlayableDirector::time(double value) {
  if (!std::isfinite(value)) return;
  m_time = std::clamp(value, 0.0, duration());
  m_jumped = true;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
  if (!track) return;
  auto it = std::find_if(m_codeBindings.begin(), m_codeBindings.end(),
                         [&](const auto& entry) { return entry.first == track; });
  if (it == m_codeBindings.end())
    m_codeBindings.emplace_back(track, Ref<Object>(value));
  else
    it->second = Ref<Object>(value);
  // The graph got its bindings at Play, so a running one has to be told of the change.
  if (m_graph) m_graph->Bind(track, value);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  if (!track) return nullptr;
  // Bindings set from code come before the scene's. An entry that holds null counts too, so
  // setting null hides the scene's binding for that track.
  for (const auto& [key, value] : m_codeBindings)
    if (key == track) return value.get();
  for (const NamedObject& entry : bindings)
    if (entry.name == track->name) return entry.object.get();
  return nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
  for (NamedObject& entry : references)
    if (entry.name == name) {
      entry.object = Ref<Object>(value);
      return;
    }
  references.push_back({name, Ref<Object>(value)});
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
  for (const NamedObject& entry : references)
    if (entry.name == name) return entry.object.get();
  // Only an unknown name gets here; an entry that holds null is returned above without a warning.
  if (std::find(m_reportedReferences.begin(), m_reportedReferences.end(), name) ==
      m_reportedReferences.end()) {
    m_reportedReferences.emplace_back(name);
    Log::Warning(Label() + ": no exposed reference named \"" + std::string(name) + "\"");
  }
  return nullptr;
}

// Runs at each enable, so with playOnAwake a director that was disabled plays again when it is
// enabled.
void PlayableDirector::OnEnable() {
  if (TimelineSystem* system = TimelineSystem::Current()) system->Add(*this);
  if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
  Stop();
  if (TimelineSystem* system = TimelineSystem::Existing()) system->Remove(*this);
}

void PlayableDirector::Advance(double gameDelta, double unscaledDelta) {
  // The m_evaluating test keeps a call made from inside an evaluation from starting a second one.
  if (m_state != PlayState::Playing || !m_graph || m_evaluating) return;
  FrameData frame;
  frame.previousTime = m_time;
  frame.jumped = m_jumped;
  m_jumped = false;
  // After a jump the frame shows exactly the time that was set, so the delta stays 0 and time
  // moves on from the next call.
  if (!frame.jumped) {
    frame.deltaTime =
        timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDelta : gameDelta;
    m_time += frame.deltaTime;
  }
  const double end = duration();
  bool finished = false;
  if (TimeReached(m_time, end)) {
    switch (extrapolationMode) {
      case DirectorWrapMode::None:
        finished = true;
        m_time = end;
        break;
      case DirectorWrapMode::Hold:
        m_time = end;
        break;
      case DirectorWrapMode::Loop:
        if (end > 0) {
          // Takes off as many whole lengths as were passed: with an end of 4, 9.5 becomes 1.5. The
          // tolerance counts a time just short of the end as a full turn, which can leave a tiny
          // negative value, hence the max.
          m_time -= end * std::floor((m_time + kTimeTolerance) / end);
          m_time = std::max(m_time, 0.0);
          // Landing on the end by a jump wraps the time but is not a pass through the end.
          frame.looped = !frame.jumped;
        } else {
          m_time = 0;
        }
        break;
    }
  }
  frame.time = m_time;
  Evaluate(frame);
  // The last frame is evaluated at the end time before the stop. If a hook paused, stopped or set
  // a new time during it, that wins over the automatic stop.
  if (finished && m_state == PlayState::Playing && !m_jumped) Stop();
}

void PlayableDirector::Evaluate(const FrameData& frame) {
  m_evaluating = true;
  m_graph->Evaluate(frame);
  m_evaluating = false;
  if (m_stopPending) FinishStop();
}

// Bindings are matched by track name, so an entry that names no track would never be used; it is
// reported here.
void PlayableDirector::CheckFields(FieldContext& ctx) {
  const TimelineAsset* timeline = playableAsset.get();
  if (!timeline) return;
  for (const NamedObject& entry : bindings)
    if (!timeline->FindTrack(entry.name))
      ctx.Error("field \"bindings\": no track of timeline \"" + timeline->name +
                "\" streams as \"" + entry.name + "\"");
}

void PlayableDirector::Describe(TypeInfo<PlayableDirector>& t) {
  t.field("playableAsset", &PlayableDirector::playableAsset)
      .field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .field("playOnAwake", &PlayableDirector::playOnAwake)
      .field("bindings", &PlayableDirector::bindings)
      .field("references", &PlayableDirector::references)
      .event("played", &PlayableDirector::played)
      .event("stopped", &PlayableDirector::stopped)
      .method<void()>("Play", &PlayableDirector::Play)
      .method<void()>("Pause", &PlayableDirector::Pause)
      .method<void()>("Resume", &PlayableDirector::Resume)
      .method<void()>("Stop", &PlayableDirector::Stop)
      .check(&PlayableDirector::CheckFields);
}
REGISTER_TYPE(PlayableDirector);
