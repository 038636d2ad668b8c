/*
 * Checks which hooks a World calls on its components, in what order and how often, from creation
 * to teardown. Most tests open a World, add Recorder components that append "Label.Hook" strings
 * to a Journal, drive frames with Tick, RunFrames or RunFor, and compare the journal with the
 * expected order. Ticker and Thrower take over where a test needs counters or exceptions instead.
 * Only one World may be live at a time, so the tables of cases build theirs inside the loop body,
 * where it ends before the next case begins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "support/recorder.h"

namespace {

using Journal = std::vector<std::string>;

TEST(Lifecycle, CreationHooksOfABatchRunBeforeAnyStart) {
  World world;
  Journal j;
  world.LoadSceneNow("Batch", [&] {
    AddRecorder("A", j);
    AddRecorder("B", j);
    AddRecorder("C", j);
  });
  // Awake and OnEnable come as a pair per component, not as two passes over the batch. No Start is
  // in the list because no frame has run yet.
  EXPECT_EQ(j,
            (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
  world.Tick(1 / 60.0);
  EXPECT_EQ(Only(j, ".Start"), (Journal{"A.Start", "B.Start", "C.Start"}));
  // Start comes before the first Update of the same frame.
  auto firstUpdate = std::find(j.begin(), j.end(), "A.Update");
  auto lastStart = std::find(j.begin(), j.end(), "C.Start");
  // If "C.Start" were missing, lastStart would be the end of the journal and this check would fail
  // too.
  EXPECT_LT(lastStart - j.begin(), firstUpdate - j.begin());
}

TEST(Lifecycle, ObjectHiddenOrDestroyedEarlierInThePassGetsNoFurtherHooks) {
  World world;
  Journal j;
  Recorder* hidden = nullptr;
  world.LoadSceneNow("Pass", [&] {
    Recorder* first = AddRecorder("First", j);
    hidden = AddRecorder("Hidden", j);
    Recorder* doomed = AddRecorder("Doomed", j);
    // The hook is set after all three components were added and still takes effect, because the
    // creation pass runs once the builder has returned. The builder's locals are gone by then, so
    // the two pointers are captured by value.
    first->onAwake = [hidden, doomed](Recorder&) {
      hidden->gameObject().SetActive(false);
      Destroy(&doomed->gameObject());
    };
  });
  world.RunFrames(2);
  for (const auto& e : j) {
    // rfind with position 0 can match only at the front of the entry, which makes this a "does not
    // start with" check.
    EXPECT_EQ(e.rfind("Doomed", 0), std::string::npos) << e;
    EXPECT_EQ(e.rfind("Hidden", 0), std::string::npos) << e;
  }
  // Shown later: its creation hooks come then, and it starts in the next start phase.
  hidden->gameObject().SetActive(true);
  // Both hooks have run by the time SetActive returns, so they are the last two entries with no
  // frame in between.
  EXPECT_EQ(j[j.size() - 2], "Hidden.Awake");
  EXPECT_EQ(j.back(), "Hidden.OnEnable");
  world.Tick(1 / 60.0);
  EXPECT_NE(std::find(j.begin(), j.end(), "Hidden.Start"), j.end());
}

TEST(Lifecycle, OnDisableOnlyWhereOnEnableRan) {
  World world;
  Journal j;
  Recorder* off = nullptr;
  Recorder* on = nullptr;
  world.LoadSceneNow("S", [&] {
    off = AddRecorder("Off", j);
    // Disabled before the creation pass runs: Awake still comes, OnEnable does not, and so the
    // later Destroy owes it no OnDisable.
    off->enabled(false);
    on = AddRecorder("On", j);
  });
  Destroy(&off->gameObject());
  Destroy(&on->gameObject());
  EXPECT_EQ(std::count(j.begin(), j.end(), "Off.OnDisable"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Off.OnDestroy"), 1);  // it was awoken
  EXPECT_EQ(std::count(j.begin(), j.end(), "On.OnDisable"), 1);
  // A component never awoken (object inactive from the start) gets no OnDestroy either.
  Journal k;
  GameObject* parent = GameObject::Create("Parent");
  // The parent must be inactive before the child is added. On an active parent AddRecorder would
  // wake the child at once and the journal would not stay empty.
  parent->SetActive(false);
  AddRecorder("Child", k, &parent->transform());
  Destroy(parent);
  EXPECT_TRUE(k.empty());
}

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  int invoked = 0;
  // Waits before it counts, so StartCoroutine alone adds nothing and ticks equals the number of
  // frames the routine was resumed in. It has no end of its own and runs until it is stopped or
  // its owner goes away.
  Routine Count() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
  void Poke() { ++invoked; }
  // Invoke looks the method up by this name, so the string here and the one in the tests must stay
  // the same.
  static void Describe(TypeInfo<Ticker>& t) { t.method<void()>("Poke", &Ticker::Poke); }
};
REGISTER_TYPE(Ticker);

TEST(Lifecycle, DeactivationStopsRoutinesAndDelayedCallsDisablingDoesNot) {
  World world;
  auto* disabled = GameObject::Create("Disabled")->AddComponent<Ticker>();
  auto* hidden = GameObject::Create("Hidden")->AddComponent<Ticker>();
  for (Ticker* t : {disabled, hidden}) {
    t->StartCoroutine(t->Count());
    t->Invoke("Poke", 0.1f);
  }
  // After this one frame both have one tick, and the call due at 0.1 s is still pending on both
  // when they are switched off.
  world.Tick(1 / 60.0);
  disabled->enabled(false);
  hidden->gameObject().SetActive(false);
  world.RunFor(0.5);
  EXPECT_EQ(disabled->ticks, 31);  // one a frame: the first one and the 30 of RunFor(0.5)
  EXPECT_EQ(disabled->invoked, 1);
  EXPECT_EQ(hidden->ticks, 1);
  EXPECT_EQ(hidden->invoked, 0);
  // The delayed call was dropped at deactivation, not put off until the object is shown again.
  EXPECT_FALSE(hidden->IsInvoking("Poke"));
  // A routine cannot start on an inactive object.
  LogCapture log;
  EXPECT_FALSE(hidden->StartCoroutine(hidden->Count()));
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Lifecycle, ReversedOrderGivesTheSameResultsOnOrderIndependentContent) {
  // Returns the counts by value because the tickers die with the World when the lambda ends. That
  // also closes the first World before the second run opens its own.
  auto run = [](bool reverse) {
    World world;
    world.SetReverseOrder(reverse);
    Journal j;
    std::vector<Ticker*> tickers;
    world.LoadSceneNow("S", [&] {
      for (int i = 0; i < 5; ++i) {
        auto* t = GameObject::Create("T" + std::to_string(i))->AddComponent<Ticker>();
        tickers.push_back(t);
      }
    });
    for (Ticker* t : tickers) t->StartCoroutine(t->Count());
    world.RunFor(1);
    std::vector<int> ticks;
    for (Ticker* t : tickers) ticks.push_back(t->ticks);
    return ticks;
  };
  // Both vectors are in creation order, so entry i belongs to "T" plus i whichever way the passes
  // ran.
  EXPECT_EQ(run(false), run(true));
}

TEST(Lifecycle, ReversedOrderReversesTheCreationPass) {
  World world;
  world.SetReverseOrder(true);
  Journal j;
  world.LoadSceneNow("S", [&] {
    AddRecorder("A", j);
    AddRecorder("B", j);
  });
  EXPECT_EQ(Only(j, ".Awake"), (Journal{"B.Awake", "A.Awake"}));
}

TEST(Lifecycle, ReversedOrderAlsoReversesTeardownAndActivationChanges) {
  enum class Act { Hide, ShowAgain, Destroy, SingleLoad };
  struct Case {
    Act act;
    bool reverse;
    Journal expected;
  };
  // Teardown is two passes: all OnDisable calls, then all OnDestroy calls. Reversing flips the
  // order inside a pass and leaves the passes themselves in place.
  const std::vector<Case> cases = {
      {Act::Hide, false, {"A.OnDisable", "B.OnDisable"}},
      {Act::Hide, true, {"B.OnDisable", "A.OnDisable"}},
      {Act::ShowAgain, false, {"A.OnEnable", "B.OnEnable"}},
      {Act::ShowAgain, true, {"B.OnEnable", "A.OnEnable"}},
      {Act::Destroy, false, {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}},
      {Act::Destroy, true, {"B.OnDisable", "A.OnDisable", "B.OnDestroy", "A.OnDestroy"}},
      {Act::SingleLoad, false, {"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}},
      {Act::SingleLoad, true, {"B.OnDisable", "A.OnDisable", "B.OnDestroy", "A.OnDestroy"}},
  };
  for (const Case& c : cases) {
    // Gives each case its own number: Destroy is 2, so its reversed case shows as 2 * 2 + 1 = 5.
    SCOPED_TRACE(static_cast<int>(c.act) * 2 + (c.reverse ? 1 : 0));
    World world;
    world.SetReverseOrder(c.reverse);
    Journal j;
    GameObject* root = nullptr;
    world.LoadSceneNow("S", [&] {
      root = GameObject::Create("Root");
      AddRecorder("A", j, &root->transform());
      AddRecorder("B", j, &root->transform());
    });
    world.Tick(1 / 60.0);
    // Hidden before the journal is cleared, so that the OnDisable entries of this preparation are
    // not counted.
    if (c.act == Act::ShowAgain) root->SetActive(false);
    j.clear();
    switch (c.act) {
      case Act::Hide:
        root->SetActive(false);
        break;
      case Act::ShowAgain:
        root->SetActive(true);
        break;
      case Act::Destroy:
        Destroy(root);
        break;
      case Act::SingleLoad:
        // The next scene is given nothing to build, which leaves only the teardown hooks of "S" in
        // the journal.
        world.LoadSceneNow("Next", {}, LoadSceneMode::Single);
        break;
    }
    EXPECT_EQ(j, c.expected);
  }
}

TEST(Lifecycle, AFramePhaseHookMayAddHooksWhileItsPhaseRuns) {
  World world;
  struct State {
    World& world;
    int added = 0;
    int ran = 0;
  } s{world};
  // Captures one reference, so it lives inside its function object; a hook list that grew by
  // moving its elements would free it while it runs.
  world.AddPhaseHook(FramePhase::Tweens, [&s] {
    // The first run adds eight hooks; added then stays at 8, so later runs add none.
    for (; s.added < 8; ++s.added) s.world.AddPhaseHook(FramePhase::Tweens, [&s] { ++s.ran; });
  });
  world.Tick(1 / 60.0);
  EXPECT_EQ(s.added, 8);
  // Whether the new hooks already run in the frame that added them is left open. Only the growth
  // over the following full frame has to be 8.
  const int before = s.ran;
  world.Tick(1 / 60.0);
  EXPECT_EQ(s.ran - before, 8);
}

class Thrower : public Behaviour {
 public:
  int updates = 0;
  // Counts before it throws, so that updates shows whether the frame loop keeps calling a
  // behaviour that failed earlier.
  void Update() override {
    ++updates;
    throw std::runtime_error("boom in update");
  }
  // Throws after a wait, so the exception comes up while a frame resumes the routine and not
  // inside StartCoroutine.
  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("boom in routine");
  }
};

TEST(Lifecycle, ExceptionsInHooksRoutinesAndListenersAreLoggedAndTheFrameGoesOn) {
  World world;
  LogCapture log;
  Journal j;
  auto* thrower = GameObject::Create("Bad")->AddComponent<Thrower>();
  Recorder* after = AddRecorder("After", j);
  thrower->StartCoroutine(thrower->Fail());
  Event<> event;
  int reached = 0;
  event.AddListener([] { throw std::runtime_error("boom in listener"); });
  event.AddListener([&] { ++reached; });
  world.RunFrames(3);
  event.Invoke();
  EXPECT_EQ(thrower->updates, 3);
  EXPECT_EQ(Only(j, ".Update").size(), 3u);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(log.Count("boom in update"), 3u);
  EXPECT_TRUE(log.Contains("Thrower on 'Bad'"));
  EXPECT_EQ(log.Count("boom in routine"), 1u);
  EXPECT_EQ(log.Count("boom in listener"), 1u);
  // A routine that threw is removed, which is also why its message was logged once in three
  // frames.
  EXPECT_EQ(world.Routines().Count(), 0u);
  (void)after;
}

TEST(Lifecycle, StartTiming) {
  World world;
  Journal j;
  Recorder* early = AddRecorder("Early", j);
  // Enabled during Update: starts next frame, not in this one.
  Recorder* late = nullptr;
  early->onUpdate = [&](Recorder&) {
    if (!late) late = AddRecorder("Late", j);
  };
  // Enabled during the start phase: starts in that same pass.
  Recorder* chained = nullptr;
  early->onStart = [&](Recorder&) { chained = AddRecorder("Chained", j); };
  // Early starts and adds Chained, whose Start joins the running phase. Then Early updates and
  // adds Late, which has missed the start phase of this frame.
  world.Tick(1 / 60.0);
  EXPECT_NE(std::find(j.begin(), j.end(), "Chained.Start"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "Late.Start"), j.end());
  world.Tick(1 / 60.0);
  EXPECT_NE(std::find(j.begin(), j.end(), "Late.Start"), j.end());
  EXPECT_EQ(std::count(j.begin(), j.end(), "Early.Start"), 1);
}

}  // namespace

namespace {

enum class Waker { SceneActivation, SetActive, AddComponent, Enable };

struct WakeCase {
  Waker waker;
  Journal expected;
};

// Whichever path wakes a component, an Awake that hides its object ends the hooks there: the
// object's components get no OnEnable, Start or Update while it is hidden.
TEST(Lifecycle, AnAwakeThatHidesItsObjectStopsEveryWakePath) {
  // "Later" sits on the same object and must never appear. In the Enable case Hider wakes inside
  // Starter's Awake and hides the object, so Starter loses its own OnEnable as well.
  const std::vector<WakeCase> cases = {
      {Waker::SceneActivation, {"Hider.Awake"}},
      {Waker::SetActive, {"Hider.Awake"}},
      {Waker::AddComponent, {"Hider.Awake"}},
      {Waker::Enable, {"Starter.Awake", "Hider.Awake"}},
  };
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.waker));
    World world;
    Journal j;
    GameObject* go = nullptr;
    // Armed before it is added, since adding may wake it at once.
    auto add = [&](const char* label, std::function<void(Recorder&)> onAwake) {
      auto r = std::make_unique<Recorder>();
      r->journal = &j;
      r->label = label;
      r->onAwake = std::move(onAwake);
      // The object takes ownership through the move. The cast is right because the pointer handed
      // in was a Recorder.
      return static_cast<Recorder*>(go->AddComponent(std::move(r)));
    };
    auto hiding = [](Recorder& r) { r.gameObject().SetActive(false); };
    // In the AddComponent case there is no scene load, so Hider wakes and hides the object inside
    // its own add, and Later is added to an object that is already inactive.
    auto addHiderAndLater = [&] {
      go = GameObject::Create("Obj");
      add("Hider", hiding);
      add("Later", {});
    };
    switch (c.waker) {
      case Waker::SceneActivation:
        world.LoadSceneNow("S", addHiderAndLater);
        break;
      case Waker::SetActive:
        world.LoadSceneNow("S", [&] {
          addHiderAndLater();
          // Hidden while the scene is still being built, so the creation pass wakes nothing and
          // the SetActive(true) below is the path under test.
          go->SetActive(false);
        });
        go->SetActive(true);
        break;
      case Waker::AddComponent:
        addHiderAndLater();
        break;
      case Waker::Enable: {
        go = GameObject::Create("Obj");
        // Inactive while the components are added, which leaves time to disable Hider and arm
        // Starter before anything wakes.
        go->SetActive(false);
        Recorder* starter = add("Starter", {});
        Recorder* hider = add("Hider", hiding);
        hider->enabled(false);
        // Enabled from the first component's Awake, before the pass reaches it.
        starter->onAwake = [hider](Recorder&) { hider->enabled(true); };
        go->SetActive(true);
        break;
      }
    }
    world.RunFrames(2);
    EXPECT_EQ(j, c.expected);
    EXPECT_FALSE(go->activeSelf());
  }
}

}  // namespace

// A World that cannot open (here: no temporary folder to hold its data) must not stay live, or
// every later World of the process is refused.
TEST(WorldOpening, AWorldThatCannotOpenLeavesRoomForTheNext) {
  const char* saved = std::getenv("TMPDIR");
  // Copied at once, since the setenv below may invalidate the pointer getenv returned. The pointer
  // itself is later used only to tell "was set" from "was not set".
  const std::string previous = saved ? saved : "";
  setenv("TMPDIR", "/nonexistent/quorvelle-no-such-folder", 1);
  EXPECT_ANY_THROW(World{});
  if (saved)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  World next;
  EXPECT_EQ(World::CurrentOrNull(), &next);
}
