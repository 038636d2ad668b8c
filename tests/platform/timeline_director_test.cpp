/*
 * Plays staged timelines frame by frame and checks what a director does with its clock, bindings
 * and events. Most tests stage a scene through the fixture, call Play, advance the world and then
 * read Probes(), a shared record of notes, frame counts and bound objects. The first frame after
 * Play shows time 0, so N frames reach (N - 1)/60 s. The last test stands outside the fixture and
 * writes its own content, because it needs two directors on one asset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/expect_vector.h"
#include "timeline_probe.h"

namespace {

// Matches whole notes, so "stop a" is not found inside a longer note.
int Count(const std::vector<std::string>& notes, const std::string& note) {
  return static_cast<int>(std::count(notes.begin(), notes.end(), note));
}

// A complete JSON array. Tests that need more tracks write their own opening bracket and tracks,
// then append this text from its second character on, which drops the bracket here.
const char* kOneClip =
    R"([{"type": "ProbeTrack", "name": "P", "clips": [{"start": 0, "duration": 1,
         "fields": {"label": "a"}}]}])";

using TimelineDirector = TimelineTest;

TEST_F(TimelineDirector, WrapModesAtTheEnd) {
  struct Case {
    const char* mode;
    PlayState state;
    double time;
    int stops;
  };
  // Outlives each case: the director of a case still playing stops when the next one's scene
  // replaces it.
  int stoppedEvents = 0;
  // All three modes run to 1.25 s on a 1 s timeline. None stops at the end and rewinds to 0, Hold
  // stays at 1.0 and still counts as playing, and Loop wraps to 1.25 - 1 = 0.25.
  for (const Case& c : std::vector<Case>{{"None", PlayState::Stopped, 0.0, 1},
                                         {"Hold", PlayState::Playing, 1.0, 0},
                                         {"Loop", PlayState::Playing, 0.25, 0}}) {
    SCOPED_TRACE(c.mode);
    const std::string fields =
        std::string(R"("bindings": {"P": "#target"}, "extrapolationMode": ")") + c.mode + "\"";
    PlayableDirector* director = Stage(kOneClip, fields);
    // Reset only after staging: replacing the scene stops the Hold case's director, and its
    // listener still adds to this counter.
    stoppedEvents = 0;
    director->stopped.AddListener([&](PlayableDirector*) { ++stoppedEvents; });
    director->Play();
    world.RunFrames(76);  // 75 frames of 1/60 s after the first: 1.25 s
    EXPECT_EQ(director->state(), c.state);
    EXPECT_NEAR(director->time(), c.time, 1e-9);
    EXPECT_EQ(stoppedEvents, c.stops);
    EXPECT_EQ(Count(Probes().notes, "stop mixer P"), c.stops);
    EXPECT_EQ(Count(Probes().notes, "start mixer P"), 1);  // a loop does not restart the graph
    if (c.stops) {
      // The last frame shown was the end itself.
      EXPECT_DOUBLE_EQ(Probes().tracks["P"].frame.time, 1.0);
      // Frames at 0/60 through 60/60 s make 61; the remaining 15 of the 76 find the director
      // stopped.
      EXPECT_EQ(Probes().tracks["P"].frames, 61);
    }
  }
}

TEST_F(TimelineDirector, StopNotifiesOnceAndPutsBackWhatBuiltInTracksChanged) {
  // Three kinds of track run together: one switches the lamp on from 0.5 to 2.5 s, one moves and
  // turns an object over 2 s, and the probe notes its starts and stops.
  PlayableDirector* director = Stage(R"([
      {"type": "ActivationTrack", "name": "Lamp", "clips": [{"start": 0.5, "duration": 2}]},
      {"type": "AnimationTrack", "name": "Mover", "clips": [{"start": 0, "duration": 2,
        "fields": {"keys": [{"time": 0, "position": [0, 0, 0]},
                            {"time": 2, "position": [0, 0, 4], "rotation": [0, 90, 0]}]}}]},
      )" + std::string(kOneClip).substr(1),
                                     R"("bindings": {"Lamp": "#lamp", "Mover": "#mover",
                                                     "P": "#target"})");
  // The streamed message is evaluated only when the check fails, so front() is not reached when
  // there are no errors.
  ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
  GameObject* lamp = Named("Lamp");
  Transform& mover = Named("Mover")->transform();
  int stoppedEvents = 0;
  director->stopped.AddListener([&](PlayableDirector*) { ++stoppedEvents; });

  director->Play();
  world.Tick(1 / 60.0);
  EXPECT_FALSE(lamp->activeSelf());  // before its clip
  ShowAt(*director, 1.0);
  EXPECT_TRUE(lamp->activeSelf());
  // Time 1.0 is halfway between the keys at 0 and 2 s, so z is 4 / 2 = 2 and the turn is 90 / 2 =
  // 45 degrees.
  ExpectNear(mover.localPosition(), Vector3(0, 0, 2), 1e-4f, "mid-clip");
  EXPECT_NEAR(mover.localEulerAngles().y, 45.f, 1e-3f);

  director->Stop();
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(director->time(), 0.0);
  EXPECT_FALSE(lamp->activeSelf());
  // The pose from before Play comes back, which is neither the mid-clip pose nor the first key at
  // the origin.
  ExpectNear(mover.localPosition(), Vector3(1, 2, 3), 1e-6f, "put back");
  EXPECT_NEAR(Quaternion::Angle(mover.localRotation(), Quaternion::identity()), 0.f, 1e-3f);

  // Nothing more from a second stop or from the director going away.
  director->Stop();
  director->gameObject().SetActive(false);
  EXPECT_EQ(stoppedEvents, 1);
  // The list is compared whole, so it fixes the order, clip before mixer both ways, and shows that
  // the second Stop and the deactivation added nothing.
  EXPECT_EQ(Probes().notes,
            (std::vector<std::string>{"start a", "start mixer P", "stop a", "stop mixer P"}));
}

// A missing binding and one to an object lacking the needed component end alike: the track still
// runs with a null target. Each is logged once, not once for each of the 10 frames.
TEST_F(TimelineDirector, ATrackWithoutItsBindingLeavesTheOtherTracksPlaying) {
  PlayableDirector* director = Stage(R"([
      {"type": "ProbeTrack", "name": "Unbound", "clips": [{"start": 0, "duration": 1}]},
      {"type": "ProbeTrack", "name": "WrongType", "clips": [{"start": 0, "duration": 1}]},
      {"type": "ProbeTrack", "name": "P", "clips": [{"start": 0, "duration": 1}]}])",
                                     R"("bindings": {"P": "#target", "WrongType": "#spot"})");
  ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
  director->Play();
  world.RunFrames(10);
  EXPECT_EQ(Probes().tracks["P"].bound, Named("Target")->GetComponent<ProbeTarget>());
  EXPECT_EQ(Probes().tracks["P"].frames, 10);
  for (const char* track : {"Unbound", "WrongType"}) {
    SCOPED_TRACE(track);
    EXPECT_EQ(Probes().tracks[track].frames, 10);
    EXPECT_EQ(Probes().tracks[track].bound, nullptr);
  }
  EXPECT_EQ(log.Count("track \"Unbound\" has no binding"), 1u);
  EXPECT_EQ(log.Count("the binding of track \"WrongType\" has no ProbeTarget"), 1u);
}

TEST_F(TimelineDirector, TimeScaleZeroHoldsOnlyAGameTimeDirector) {
  struct Case {
    const char* mode;
    double time;
  };
  // After 31 frames the unscaled clock has gone 30/60 = 0.5 s while the game-time one is still at
  // 0. Both remain Playing, because a frozen clock is not a pause.
  for (const Case& c : std::vector<Case>{{"GameTime", 0.0}, {"UnscaledGameTime", 0.5}}) {
    SCOPED_TRACE(c.mode);
    PlayableDirector* director =
        Stage(kOneClip, std::string(R"("timeUpdateMode": ")") + c.mode + "\"");
    Time::timeScale(0);
    director->Play();
    world.RunFrames(31);
    EXPECT_NEAR(director->time(), c.time, 1e-9);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Both cases share the fixture's world, so the scale is put back before the next one is
    // staged.
    Time::timeScale(1);
  }
}

TEST_F(TimelineDirector, PlayWhilePlayingDoesNothingAndFromPauseResumes) {
  PlayableDirector* director = Stage(kOneClip, R"("bindings": {"P": "#target"})");
  int playedEvents = 0;
  director->played.AddListener([&](PlayableDirector*) { ++playedEvents; });
  director->Play();
  world.RunFrames(31);
  // A Play that restarted would send the time back to 0, and the next tick would not land on 0.5 +
  // 1/60.
  director->Play();
  EXPECT_NEAR(director->time(), 0.5, 1e-9);
  world.Tick(1 / 60.0);
  EXPECT_NEAR(director->time(), 0.5 + 1 / 60.0, 1e-9);
  EXPECT_EQ(Count(Probes().notes, "start mixer P"), 1);
  EXPECT_EQ(playedEvents, 1);

  director->Pause();
  world.RunFrames(10);
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_NEAR(director->time(), 0.5 + 1 / 60.0, 1e-9);
  director->Play();
  EXPECT_EQ(director->state(), PlayState::Playing);
  // Resuming advances on the very next tick, unlike the first Play, whose first frame shows the
  // starting time. The ten paused frames add nothing.
  world.Tick(1 / 60.0);
  EXPECT_NEAR(director->time(), 0.5 + 2 / 60.0, 1e-9);
  EXPECT_EQ(Count(Probes().notes, "start mixer P"), 1);
  // The played event fires for the start and for the resume, but not for the Play made while
  // running; the mixer was started just once.
  EXPECT_EQ(playedEvents, 2);
}

TEST_F(TimelineDirector, BindingsSetInCodeWinAndReachAPlayingGraph) {
  PlayableDirector* director = Stage(R"([
      {"type": "ProbeTrack", "name": "P", "clips": [{"start": 0, "duration": 1}]},
      {"type": "StiffTrack", "name": "Any", "clips": [{"start": 0, "duration": 1}]}])",
                                     R"("bindings": {"P": "#target"})");
  // Outputs follow the order of the tracks, and each one's sourceObject is the key under which the
  // director stores that track's binding.
  const std::vector<PlayableBinding> outputs = director->playableAsset->outputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].streamName, "P");
  EXPECT_EQ(outputs[1].streamName, "Any");
  director->Play();
  world.Tick(1 / 60.0);

  // A game object stands for its component of the track's binding type.
  GameObject* other = Named("Other");
  director->SetGenericBinding(outputs[0].sourceObject, other);
  director->SetGenericBinding(outputs[1].sourceObject, other);
  // The running graph picks up the new bindings on this tick, with no Stop and Play in between.
  world.Tick(1 / 60.0);
  // The director hands back the game object as it was set; turning it into a component happens on
  // the track's side. P needs a ProbeTarget and gets that component, while Any receives the game
  // object itself.
  EXPECT_EQ(director->GetGenericBinding(outputs[0].sourceObject), other);
  EXPECT_EQ(Probes().tracks["P"].bound, other->GetComponent<ProbeTarget>());
  EXPECT_EQ(Probes().tracks["Any"].bound, other);
}

// No frame is run here: Play alone resolves the references, in clip order. A name absent from the
// table and a clip without the field both give null, and two clips asking for the same absent name
// produce one log line.
TEST_F(TimelineDirector, ClipsResolveExposedReferencesFromTheDirectorsTable) {
  Stage(R"([{"type": "ProbeTrack", "name": "P", "clips": [
            {"start": 0, "duration": 1, "fields": {"spot": "Spot"}},
            {"start": 1, "duration": 1, "fields": {"spot": "Nowhere"}},
            {"start": 2, "duration": 1, "fields": {"spot": "Nowhere"}},
            {"start": 3, "duration": 1}]}])",
        R"("references": {"Spot": "#spot"})")
      ->Play();
  EXPECT_EQ(Probes().spots,
            (std::vector<Transform*>{&Named("Spot")->transform(), nullptr, nullptr, nullptr}));
  EXPECT_EQ(log.Count("no exposed reference named \"Nowhere\""), 1u);
}

TEST_F(TimelineDirector, SignalsFireTheReceiversReactionsWhenThePlayHeadPassesThem) {
  // The markers are listed out of time order on purpose of the check: ping at 0.5 s must still
  // ring before pong at 1 s.
  const std::string track = R"([{"type": "SignalTrack", "name": "Signals", "fields": {"markers": [
      {"time": 1, "signal": "assets/signals/pong.json"},
      {"time": 0.5, "signal": "assets/signals/ping.json"}]}}])";
  const std::string reactions = R"({"reactions": [
      {"signal": "assets/signals/ping.json", "reaction": [
        {"target": "#ear", "component": "ProbeTarget", "method": "Ring", "arg": "ping"}]},
      {"signal": "assets/signals/pong.json", "reaction": [
        {"target": "#ear", "component": "ProbeTarget", "method": "Ring", "arg": "pong"}]}]})";
  struct Case {
    const char* what;
    const char* mode;
    // Set right after Play, before the first frame. Jumping to 0.7 leaves ping at 0.5 behind
    // without ringing it.
    double skipTo;  // < 0: no skip
    std::vector<std::string> rings;
  };
  // The 100 frames cover 99/60 = 1.65 s. Without looping, play ends at 1 s and the marker exactly
  // at the end still rings. With looping, ping rings again at 1.5 s, and the second pong at 2 s is
  // not reached.
  const std::vector<Case> cases = {
      {"to the end", "None", -1, {"ring ping", "ring pong"}},
      {"skipped past one", "None", 0.7, {"ring pong"}},
      {"looping", "Loop", -1, {"ring ping", "ring pong", "ring ping"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayableDirector* director = Stage(
        track,
        std::string(R"("bindings": {"Signals": "#ear"}, "extrapolationMode": ")") + c.mode + "\"",
        reactions);
    ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
    // The track has no clips, so the last marker, at 1 s, sets the length.
    EXPECT_DOUBLE_EQ(director->duration(), 1.0);
    director->Play();
    if (c.skipTo >= 0) director->time(c.skipTo);
    world.RunFrames(100);
    EXPECT_EQ(Probes().notes, c.rings);
  }
}

// Here evaluating a track deactivates the object that owns the running director, so the stop comes
// from within the director's own frame. It must tear the graph down once and leave the director
// stopped.
TEST_F(TimelineDirector, ATrackThatHidesTheDirectorsOwnObjectStopsItSafely) {
  PlayableDirector* director = Stage(R"([
      {"type": "ActivationTrack", "name": "Self", "clips": [{"start": 0.5, "duration": 1}]},
      )" + std::string(kOneClip).substr(1),
                                     R"("bindings": {"Self": "#director", "P": "#target"})");
  director->Play();
  world.Tick(1 / 60.0);  // no clip at 0: the track hides the director's object
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_EQ(Count(Probes().notes, "stop mixer P"), 1);
  // The stop put the object back as it was.
  EXPECT_TRUE(director->gameObject().activeSelf());
  // The object is active again by now, so further frames would show a second teardown if one were
  // still pending.
  world.RunFrames(5);
  EXPECT_EQ(Count(Probes().notes, "stop mixer P"), 1);
}

}  // namespace

namespace {

// One asset, two directors: each binds and resolves from its own tables.
TEST(TimelineDirectors, EachDirectorBindsAndResolvesFromItsOwnTables) {
  ScratchContent content;
  // Both directors name this file and the same "Spot" key, so any difference between them has to
  // come from their own tables.
  content.Write("assets/timelines/shared.json", R"({"type": "TimelineAsset", "fields": {"tracks": [
      {"type": "ProbeTrack", "name": "P", "clips": [
        {"start": 0, "duration": 1, "fields": {"spot": "Spot"}}]}]}})");
  World world(content.Options());
  LogCapture log;
  LoadJsonScene(world, "Two", R"({"objects": [
      {"id": "a", "name": "A", "components": [{"type": "ProbeTarget"}]},
      {"id": "b", "name": "B", "components": [{"type": "ProbeTarget"}]},
      {"id": "one", "name": "One", "components": [{"type": "PlayableDirector", "fields": {
        "playableAsset": "assets/timelines/shared.json", "playOnAwake": false,
        "bindings": {"P": "#a"}, "references": {"Spot": "#a"}}}]},
      {"id": "two", "name": "Two", "components": [{"type": "PlayableDirector", "fields": {
        "playableAsset": "assets/timelines/shared.json", "playOnAwake": false,
        "bindings": {"P": "#b"}, "references": {"Spot": "#b"}}}]}]})");
  ASSERT_EQ(ContentErrorCount(), 0) << testing::PrintToString(log.Texts());
  // The record is shared by all tests, so what earlier ones left is cleared before the directors
  // play.
  Probes() = {};
  std::vector<PlayableDirector*> directors = FindObjectsOfType<PlayableDirector>();
  ASSERT_EQ(directors.size(), 2u);
  EXPECT_EQ(directors[0]->playableAsset, directors[1]->playableAsset);
  // One track pointer serves for both graphs, because the two directors hold the same asset.
  const TrackAsset* track = directors[0]->playableAsset->FindTrack("P");
  // Neither director plays on waking, so this loop fixes the order of the recorded spots: the
  // first belongs to A, the second to B.
  for (PlayableDirector* director : directors) director->Play();
  const std::vector<std::string> expected = {"A", "B"};
  ASSERT_EQ(Probes().spots.size(), 2u);
  for (std::size_t i = 0; i < directors.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    Object* bound = directors[i]->playableGraph()->BoundObject(track);
    ASSERT_NE(bound, nullptr);
    // The cast holds because a ProbeTrack is bound to a ProbeTarget component, even though the
    // table names a game object.
    EXPECT_EQ(static_cast<Component*>(bound)->gameObject().name, expected[i]);
    EXPECT_EQ(Probes().spots[i]->gameObject().name, expected[i]);
  }
}

}  // namespace
