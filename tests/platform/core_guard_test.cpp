/*
 * Checks that whatever game code throws is caught where the platform called it, logged, and kept
 * from ending the frame. Faulty throws at the one place a case arms, and Witness, on a separate
 * object, counts late updates to show that the frames ran to their end. Both kinds of thrown value
 * come from Toss, which reads the global g_standard, so a test sets that before arming anything.
 * Two further tests cover work posted to the main thread and wait conditions that throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/BoundActionList.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

namespace {

constexpr double kFrame = 1 / 60.0;

// Not derived from std::exception: the guard must catch it all the same.
struct Oddity {};

// The values from Awake to LateUpdate are compared inside Faulty's own hooks. The remaining sites
// need something outside the hooks, such as a routine, a listener or an animator, which the test
// sets up.
enum class Site {
  None,
  Awake,
  OnEnable,
  Start,
  Update,
  FixedUpdate,
  LateUpdate,
  RoutineBody,
  RoutineUntil,
  Listener,
  WiredEntry,
  DelayedCall,
  BoundAction,
  StateBehaviour,
  AnimationEvent,
};

// A global because Toss is also called from places that are handed no case data, such as
// FaultyState and the wait condition without captures.
bool g_standard = true;

// As it never returns, the bool lambda in WaitOnFailingCondition can do without a return
// statement.
[[noreturn]] void Toss() {
  if (g_standard) throw std::runtime_error("boom");
  throw Oddity{};
}

// Throws from the one place it is armed for.
class Faulty : public Behaviour {
 public:
  Site site = Site::None;
  int lateUpdates = 0;

  void Awake() override { At(Site::Awake); }
  void OnEnable() override { At(Site::OnEnable); }
  void Start() override { At(Site::Start); }
  void Update() override { At(Site::Update); }
  void FixedUpdate() override { At(Site::FixedUpdate); }
  void LateUpdate() override { At(Site::LateUpdate); }
  void Fail() { Toss(); }

  Routine FailLater() {
    // Waiting first makes the throw happen when the routine is resumed, not inside StartCoroutine.
    co_await NextFrame();
    Toss();
  }
  Routine WaitOnFailingCondition() {
    // The return type is spelled out because a body that only calls Toss would be deduced as void,
    // which can't serve as a condition.
    co_await Until([]() -> bool { Toss(); });
  }

  // The wired entry, the delayed call and the animation event all name this method by the string
  // "Fail".
  static void Describe(TypeInfo<Faulty>& t) { t.method<void()>("Fail", &Faulty::Fail); }

 private:
  void At(Site s) {
    if (site == s) Toss();
  }
};
REGISTER_TYPE(Faulty);

class FaultyState : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Toss(); }
};

// Counts the frames that ran to their end.
class Witness : public Behaviour {
 public:
  int lateUpdates = 0;
  void LateUpdate() override { ++lateUpdates; }
};

struct GuardCase {
  Site site;
  const char* what;  // the kind of call named in the log line
};

TEST(Guard, WhatGameCodeThrowsAtAnySiteIsLoggedWithTypeAndObjectAndTheFrameGoesOn) {
  const std::vector<GuardCase> cases = {
      {Site::Awake, "Awake"},
      {Site::OnEnable, "OnEnable"},
      {Site::Start, "Start"},
      {Site::Update, "Update"},
      {Site::FixedUpdate, "FixedUpdate"},
      {Site::LateUpdate, "LateUpdate"},
      {Site::RoutineBody, "a routine"},
      {Site::RoutineUntil, "a routine's wait condition"},
      {Site::Listener, "an event listener"},
      {Site::WiredEntry, "an event listener"},
      {Site::DelayedCall, "an invoked method"},
      {Site::BoundAction, "a listed call"},
      {Site::StateBehaviour, "OnStateEnter"},
      {Site::AnimationEvent, "an animation event"},
  };
  // Runs the 14 sites once per kind of thrown value, 28 runs in all, each with its own world and
  // log.
  for (bool standard : {true, false}) {
    for (const GuardCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (standard ? ", std::exception" : ", other value"));
      g_standard = standard;
      World world;
      LogCapture log;
      auto* witness = GameObject::Create("Witness")->AddComponent<Witness>();
      GameObject* go = GameObject::Create("Site");
      go->SetActive(false);  // so the site is armed before the creation hooks run
      RuntimeAnimatorController controller;
      if (c.site == Site::StateBehaviour || c.site == Site::AnimationEvent) {
        controller.AddLayer("Base Layer");
        auto state = controller.Layer(0).AddState("Idle", 0.05f, true);
        if (c.site == Site::StateBehaviour) state.AddBehaviour<FaultyState>();
        if (c.site == Site::AnimationEvent) state.Event(0.5f, "Fail");
        go->AddComponent<Animator>()->runtimeAnimatorController(&controller);
      }
      auto* faulty = go->AddComponent<Faulty>();
      faulty->site = c.site;
      // Activation runs the creation hooks, so the Awake and OnEnable cases throw here, before the
      // first tick. The log capture therefore has to exist already.
      go->SetActive(true);

      // Both stay empty except in the cases that fill them, so they can be run each frame whatever
      // the site is.
      Event<> event;
      BoundActionList list;
      switch (c.site) {
        case Site::RoutineBody:
          faulty->StartCoroutine(faulty->FailLater());
          break;
        case Site::RoutineUntil:
          faulty->StartCoroutine(faulty->WaitOnFailingCondition());
          break;
        case Site::Listener:
          event.AddListener(faulty, &Faulty::Fail);
          break;
        case Site::WiredEntry:
          event.AddPersistent(Ref<Object>(faulty),
                              TypeRegistry::Get().Of(*faulty)->FindMethod("Fail", ArgKind::None),
                              Arg());
          break;
        case Site::DelayedCall:
          faulty->Invoke("Fail", 0.f);
          break;
        case Site::BoundAction:
          list.Add(faulty, &Faulty::Fail);
          break;
        // Nothing to start here: the hooks throw by themselves once site is set, and the animator
        // cases were prepared before activation.
        default:
          break;
      }
      // One frame would not do for every site, as FailLater only throws after waiting for the next
      // frame. The event and the list run outside EXPECT_NO_THROW, but an exception escaping from
      // them would still fail the test.
      for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NO_THROW(world.Tick(kFrame));
        event.Invoke();
        list.Run();
      }
      // One late update per tick, even when Faulty throws in LateUpdate itself, so one component's
      // failure doesn't cost another its hook.
      EXPECT_EQ(witness->lateUpdates, 3);
      // Exists only so that its type can be named: in the StateBehaviour case the log must blame
      // the state's class and not Faulty.
      FaultyState state;
      const std::string type =
          c.site == Site::StateBehaviour ? TypeNameOf(state) : TypeNameOf(*faulty);
      // For Update with a std::exception the line starts "Exception in Update of", goes on with
      // the type name and ends "on 'Site': boom". An Oddity carries no message, so its line ends
      // in "unknown exception".
      const std::string expected = std::string("Exception in ") + c.what + " of " + type +
                                   " on 'Site': " + (standard ? "boom" : "unknown exception");
      EXPECT_TRUE(log.Contains(expected)) << expected;
    }
  }
}

TEST(Guard, WorkPostedToTheMainThreadThatThrowsAnythingLosesNoOtherWorkAndRunsOnce) {
  World world;
  LogCapture log;
  std::vector<std::string> ran;
  MainThread::Post([&] { ran.push_back("first"); });
  MainThread::Post([&] {
    ran.push_back("odd");
    throw Oddity{};
  });
  MainThread::Post([&] { ran.push_back("last"); });
  EXPECT_NO_THROW(world.Tick(kFrame));
  // A single tick ran all three tasks in the order posted, so the throw in the middle didn't drop
  // the one behind it.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "odd", "last"}));
  EXPECT_TRUE(log.Contains("Exception in work posted to the main thread: unknown exception"));
  world.RunFrames(2);
  EXPECT_EQ(ran.size(), 3u);  // the throwing task is not run again
}

TEST(Guard, AThrowingWaitConditionEndsItsRoutineOnceAndLateUpdateGoesOn) {
  for (bool standard : {true, false}) {
    SCOPED_TRACE(standard ? "std::exception" : "other value");
    g_standard = standard;
    World world;
    LogCapture log;
    auto* faulty = GameObject::Create("Site")->AddComponent<Faulty>();
    auto* witness = GameObject::Create("Witness")->AddComponent<Witness>();
    faulty->StartCoroutine(faulty->WaitOnFailingCondition());
    for (int frame = 0; frame < 4; ++frame) EXPECT_NO_THROW(world.Tick(kFrame));
    EXPECT_EQ(witness->lateUpdates, 4);
    // Four frames were ticked, so a condition that was tried again each frame would be logged four
    // times. One line and no routine left show that the first throw ended it.
    EXPECT_EQ(log.Count("wait condition"), 1u);
    EXPECT_EQ(world.Routines().Count(), 0u);
  }
}

}  // namespace
