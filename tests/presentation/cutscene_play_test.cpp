/*
 * Covers starting and skipping a cut-scene, binding its tracks to live objects, and choosing a
 * camera target from the stored character. Requests go in through the controller or the skip
 * button, and the director's time, the manager's state and the log show what came of them. Several
 * tests repeat a request every frame, as a caller in the game would, and expect one start or one
 * log line. The last test needs no cut-scene and builds a small scene of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cutscene_rig.h"
#include "platform/camera/virtual_camera.h"
#include "platform/persistence/preferences.h"
#include "presentation/TimelinePlayerSet.h"

namespace cutscene_test {
namespace {

TEST(CutScenePlay, OnlyTheExactPlayerAndCameraStreamsAreBoundToTheLivePlayerAndBrain) {
  CutSceneRig rig;
  PlayableDirector* director = CutSceneRig::Get<PlayableDirector>("NamesDirector");
  // The scene binds all four streams to the receiver, so a changed binding can only come from this
  // call. The match is exact: "player" in lower case keeps the receiver.
  CutSceneRig::Get<_Vantle::TimelineController>("NamesDirector")->PlayerSet();
  Object* model = CutSceneRig::Get<Animator>("Model");
  Object* receiver = CutSceneRig::Named("Receiver");
  struct Case {
    const char* stream;
    Object* bound;
  };
  for (const Case& c : {Case{"Player", model}, Case{"Camera", rig.brain()},
                        Case{"player", receiver}, Case{"Lines", receiver}}) {
    SCOPED_TRACE(c.stream);
    const TrackAsset* track = director->playableAsset->FindTrack(c.stream);
    // Stops here because the binding below is looked up by this track.
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(director->GetGenericBinding(track), c.bound);
  }
}

TEST(CutScenePlay, SkipLeavesTheLastTenthAndOneCodeListenerWhateverWasPlayedBefore) {
  // The clip lasts 2 seconds, so skipping goes to 1.9: forward from 0.5, but back from 1.95.
  for (const double at : {0.5, 1.95}) {
    SCOPED_TRACE(at);
    CutSceneRig rig;
    Button* skip = CutSceneRig::Get<Button>("Skip");
    rig.controller()->Play();
    rig.controller()->Play();  // a second request replaces the listener, it does not add one
    rig.world.Tick(kFrame);
    // Listeners added in code and entries from the scene are counted apart. Clearing both would
    // also lose the entry that switches SkipRang on.
    EXPECT_EQ(skip->onClick.ListenerCount(), 1);
    EXPECT_EQ(skip->onClick.GetPersistentEventCount(), 1) << "the scene's entry stays";
    rig.director()->time(at);

    skip->onClick.Invoke();
    EXPECT_DOUBLE_EQ(rig.director()->time(), rig.director()->duration() - 0.1);
    EXPECT_TRUE(rig.manager()->TimelineSkipped);
    EXPECT_FALSE(CutSceneRig::Named("SkipPanel")->activeSelf());
    EXPECT_TRUE(CutSceneRig::Named("Fader")->activeSelf());
    EXPECT_TRUE(CutSceneRig::Named("SkipRang")->activeSelf());

    // From 1.9 this reaches about 1.95, still inside the clip; the next 0.1 passes its end at 2.
    rig.world.RunFor(0.05);
    EXPECT_TRUE(CutSceneRig::Named("CutScene")->activeSelf()) << "the last tenth still plays";
    rig.world.RunFor(0.1);
    EXPECT_FALSE(CutSceneRig::Named("CutScene")->activeSelf());
    EXPECT_FALSE(rig.manager()->TimelineSkipped);
  }
}

TEST(CutScenePlay, ASecondCutSceneTakesTheSkip) {
  CutSceneRig rig;
  auto* names = CutSceneRig::Get<_Vantle::TimelineController>("NamesDirector");
  rig.controller()->Play();
  rig.world.Tick(kFrame);
  // The first cut-scene is still running when the second takes over the manager's director, so a
  // skip must act on the newer one.
  names->Play();
  EXPECT_EQ(rig.manager()->playableDirector(), names->playableDirector.get());
  const double first = rig.director()->time();
  rig.manager()->SkipCutscene();
  EXPECT_DOUBLE_EQ(rig.director()->time(), first) << "the older cut-scene is not skipped";
  EXPECT_EQ(CutSceneRig::Get<Button>("Skip")->onClick.ListenerCount(), 1);
}

TEST(CutScenePlay, TheCaughtCutSceneAskedEveryFrameStartsOnceAndRunsOn) {
  CutSceneRig rig;
  int starts = 0;
  CutSceneRig::Get<_Vantle::TimelineEvents>("CutScene")->OnTimelineStart.AddListener([&] {
    ++starts;
  });
  // 60 frames of 1/60 s make one second, half of the clip. A restart on each request would keep
  // the time near zero and raise the count.
  for (int frame = 0; frame < 60; ++frame) {
    rig.controller()->Play();
    rig.world.Tick(kFrame);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(rig.director()->state(), PlayState::Playing);
  // One frame of slack, since the first tick may or may not advance the time.
  EXPECT_NEAR(rig.director()->time(), 1.0, kFrame + 1e-6) << "not started again";
}

TEST(CutScenePlay, AnAbsentManagerOrDirectorIsOneLogLineAndNothingPlays) {
  struct Case {
    const char* label;
    bool withManager;
    bool withDirector;
    const char* line;
  };
  for (const Case& c :
       {Case{"no manager", false, true, "TimelineController.Play: no TimelineManager"},
        Case{"no director", true, false, "TimelineController.Play: playableDirector is not set"}}) {
    SCOPED_TRACE(c.label);
    CutSceneOptions o;
    o.withManager = c.withManager;
    CutSceneRig rig(o);
    // Cleared only on the controller. The director itself stays in the scene, so the check below
    // can still find it by name and see it stopped.
    if (!c.withDirector) rig.controller()->playableDirector = nullptr;
    // Ten requests, but a single line in the log.
    for (int frame = 0; frame < 10; ++frame) {
      rig.controller()->Play();
      rig.world.Tick(kFrame);
    }
    EXPECT_EQ(rig.log.Count(c.line), 1u);
    EXPECT_EQ(rig.director()->state(), PlayState::Stopped);
    EXPECT_FALSE(CutSceneRig::Named("CutScene")->activeSelf());
  }
}

TEST(CutScenePlay, ARootSwitchedWithoutAManagerLogsOnceAndStillShowsItsCameras) {
  CutSceneOptions o;
  o.withManager = false;
  CutSceneRig rig(o);
  GameObject* root = CutSceneRig::Named("CutScene");
  // The second round shows that the missing manager is logged once and not at each switch. Cameras
  // and the end event do not depend on the manager, so they work both times.
  for (int i = 0; i < 2; ++i) {
    root->SetActive(true);
    EXPECT_TRUE(CutSceneRig::Named("CutCameras")->activeSelf());
    root->SetActive(false);
  }
  EXPECT_EQ(rig.log.Count("TimelineEvents.OnEnable: no TimelineManager"), 1u);
  EXPECT_TRUE(CutSceneRig::Named("Player")->activeSelf());
  EXPECT_TRUE(CutSceneRig::Named("Ended")->activeSelf());
}

TEST(CutScenePlayerSet, TheCharacterPreferencePicksTheTargetAndOneOutOfRangeIsLoggedAndIgnored) {
  struct Case {
    int character;  // -100: the preference is absent
    int target;     // -1: the camera keeps its own
  };
  // There are two targets, so 0 and 1 are valid, 2 is just past the end and -1 just before the
  // start. An absent preference counts as 0.
  for (const Case& c : {Case{-100, 0}, Case{1, 1}, Case{2, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.character);
    World world;
    LogCapture log;
    if (c.character != -100) PlayerPrefs::SetInt("Character", c.character);
    std::vector<Transform*> targets;
    VirtualCamera* camera = nullptr;
    Transform* own = nullptr;
    world.LoadSceneNow("Cut", [&] {
      camera = GameObject::Create("CutCamera")->AddComponent<VirtualCamera>();
      own = &GameObject::Create("Own")->transform();
      // A target of its own from the start, so "ignored" can be told apart from "cleared".
      camera->follow = own;
      camera->lookAt = own;
      auto* set = GameObject::Create("PlayerSet")->AddComponent<TimelinePlayerSet>();
      set->Camera = camera;
      set->LookAt = true;
      set->Follow = true;
      for (const char* name : {"Girl", "Boy"}) {
        targets.push_back(&GameObject::Create(name)->transform());
        set->Targets.emplace_back(targets.back());
      }
    });
    world.Tick(kFrame);
    Transform* expected = c.target < 0 ? own : targets[static_cast<std::size_t>(c.target)];
    EXPECT_EQ(camera->follow.get(), expected);
    EXPECT_EQ(camera->lookAt.get(), expected);
    // One line, although the bad index concerns both follow and look-at.
    EXPECT_EQ(log.Count("TimelinePlayerSet.Start: the \"Character\" preference"),
              c.target < 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace cutscene_test
