/*
 * Checks when animation events fire, with which argument, and on which components. A Rig builds a
 * controller in code: a test adds states and events first, then Make creates the character with an
 * animator and a receiver, and running the world moves the state along. The receiver is registered
 * by method name and notes its calls, which the tests compare with the expected list. Two tables
 * cover argument kinds and the number of firings per pass; the single tests cover long steps, long
 * running times, fades and a receiver that destroys its own character.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/math/format.h"

namespace {

constexpr double kFrame = 1 / 60.0;

// Receives animation events by name, as game components register them.
class AnimEventReceiver : public Behaviour {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string&)> onCall;  // outlives the receiver
  void Ping() { Note("Ping"); }
  void Say(std::string s) { Note("Say:" + s); }
  void Count(int n) { Note("Count:" + std::to_string(n)); }
  void Amount(float f) { Note("Amount:" + FormatFloat(f)); }
  // Notes the call before asking for the destruction, so that onCall has the record even though
  // calls goes with the receiver.
  void Vanish() {
    Note("Vanish");
    Destroy(&gameObject());
  }
  // The one place where calls are recorded: in the receiver's own list, and through onCall for a
  // test that must look after the receiver is gone.
  void Note(const std::string& c) {
    calls.push_back(c);
    if (onCall) onCall(c);
  }

  // The signature given here decides how an event's argument is passed, so it must match the
  // method behind it.
  static void Describe(TypeInfo<AnimEventReceiver>& t) {
    t.method<void()>("Ping", &AnimEventReceiver::Ping)
        .method<void(std::string)>("Say", &AnimEventReceiver::Say)
        .method<void(int)>("Count", &AnimEventReceiver::Count)
        .method<void(float)>("Amount", &AnimEventReceiver::Amount)
        .method<void()>("Vanish", &AnimEventReceiver::Vanish);
  }
};
REGISTER_TYPE(AnimEventReceiver);

struct Rig {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller =
      std::make_unique<RuntimeAnimatorController>();
  Animator* animator = nullptr;
  AnimEventReceiver* receiver = nullptr;

  // Adds the single layer on first use, so a test can begin with its first state. The returned
  // builder is what events are attached to.
  AnimatorStateBuilder State(const char* name, float length, bool loop) {
    if (controller->layers.empty()) controller->AddLayer("Base Layer");
    return controller->Layer(0).AddState(name, length, loop);
  }
  // Tests call this after adding their states. The animator gets a plain pointer, while the Rig
  // keeps ownership of the controller.
  void Make() {
    GameObject* go = GameObject::Create("Hero");
    animator = go->AddComponent<Animator>();
    receiver = go->AddComponent<AnimEventReceiver>();
    animator->runtimeAnimatorController(controller.get());
  }
};

struct ArgumentCase {
  const char* label;
  // Attaches the event under test to the state's builder; a function, because the argument's type
  // differs from case to case.
  std::function<void(AnimatorStateBuilder&)> add;
  const char* expected;
};

class AnimationEventArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(AnimationEventArguments, ReachTheOverloadOfTheirKind) {
  Rig rig;
  auto state = rig.State("Loop", 0.5f, true);
  GetParam().add(state);
  rig.Make();
  // An event at 0.25 of a 0.5 s loop falls at 0.125 s and 0.625 s, so the call is expected twice.
  rig.world.RunFor(1.0);  // two loops of 0.5 s
  EXPECT_EQ(rig.receiver->calls,
            (std::vector<std::string>{GetParam().expected, GetParam().expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationEventArguments,
    ::testing::Values(
        ArgumentCase{"None", [](auto& s) { s.Event(0.25f, "Ping"); }, "Ping"},
        ArgumentCase{"String", [](auto& s) { s.Event(0.25f, "Say", "grab"); }, "Say:grab"},
        ArgumentCase{"Int", [](auto& s) { s.Event(0.25f, "Count", 3); }, "Count:3"},
        ArgumentCase{"Float", [](auto& s) { s.Event(0.25f, "Amount", 2.5f); }, "Amount:2.5"},
        // A whole number reaches a float parameter; a parameterless method takes any event.
        ArgumentCase{"IntToFloat", [](auto& s) { s.Event(0.25f, "Amount", 2); }, "Amount:2"},
        ArgumentCase{"ArgumentDropped", [](auto& s) { s.Event(0.25f, "Ping", "x"); }, "Ping"}),
    [](const auto& info) { return std::string(info.param.label); });

struct PassCase {
  const char* label;
  bool loop;
  float length;
  // A fraction of the state's length, not seconds: 0.5 in a state of 0.5 s falls at 0.25 s.
  float eventTime;
  double run;  // seconds, in frames of 1/60 s
  int expected;
};

class AnimationEventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(AnimationEventPasses, FireOncePerPass) {
  const PassCase c = GetParam();
  Rig rig;
  rig.State("S", c.length, c.loop).Event(c.eventTime, "Ping");
  rig.Make();
  rig.world.RunFor(c.run);
  EXPECT_EQ(static_cast<int>(rig.receiver->calls.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationEventPasses,
    ::testing::Values(PassCase{"OneShotOnce", false, 0.5f, 0.5f, 2.0, 1},
                      PassCase{"OneShotNotYet", false, 1, 0.5f, 0.45, 0},
                      PassCase{"LoopEachCycle", true, 0.5f, 0.5f, 2.0, 4},
                      // An event at the start fires as the state begins and on every loop.
                      PassCase{"LoopAtStart", true, 0.5f, 0, 1.01, 3},
                      PassCase{"OneShotAtStart", false, 0.5f, 0, 1.0, 1},
                      PassCase{"LoopEnd", true, 0.5f, 1, 0.25, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AnimationEvents, AStepPassingSeveralLoopsFiresEachPass) {
  Rig rig;
  rig.State("Fast", 0.1f, true).Event(0.5f, "Ping");
  rig.Make();
  rig.world.Tick(0.32);  // 3.2 loops in one step
  // The step passes 0.5, 1.5 and 2.5 loops but ends at 3.2, short of 3.5, so three firings are
  // due.
  EXPECT_EQ(rig.receiver->calls.size(), 3u);
}

TEST(AnimationEvents, DaysOfLoopingKeepTheirPace) {
  Rig rig;
  rig.State("Idle", 1, true).Event(0.5f, "Ping");
  rig.Make();
  // Near 300000 a float moves in steps of 1/32, so adding a frame of 1/60 would round up to
  // 0.03125 and the loop would run almost twice as fast. About four events would then fire in 2 s
  // instead of the expected two.
  rig.animator->Play("Idle", 0, 300000.f);  // about three and a half days in
  rig.world.RunFor(2.0);
  EXPECT_EQ(rig.receiver->calls.size(), 2u);
}

TEST(AnimationEvents, EveryBehaviourOfTheObjectGetsThemAndNoneElse) {
  Rig rig;
  rig.State("S", 1, false).Event(0.1f, "Ping");
  rig.Make();
  auto* second = rig.animator->gameObject().AddComponent<AnimEventReceiver>();
  second->enabled(false);  // switched off still receives, like the engine does
  // A child object with the same component shows that events stay on the animator's own object and
  // are not passed down.
  GameObject* child = GameObject::Create("Child", &rig.animator->transform());
  auto* onChild = child->AddComponent<AnimEventReceiver>();
  rig.world.RunFor(0.2);
  EXPECT_EQ(rig.receiver->calls.size(), 1u);
  EXPECT_EQ(second->calls.size(), 1u);
  EXPECT_TRUE(onChild->calls.empty());
}

TEST(AnimationEvents, BothStatesOfAFadeFireTheirs) {
  Rig rig;
  rig.State("A", 1, true).Event(0.12f, "Say", "A");
  rig.State("B", 1, true).Event(0.04f, "Say", "B");
  rig.Make();
  rig.world.RunFor(0.05);  // A at 0.05
  // B starts from 0 while A goes on from 0.05, and the 0.5 s fade outlasts the rest of the test. B
  // reaches its event at 0.04 s into the fade and A its own at 0.07 s, hence B first.
  rig.animator->CrossFadeInFixedTime("B", 0.5f);
  rig.world.RunFor(0.1);
  EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"Say:B", "Say:A"}));
}

TEST(AnimationEvents, NoReceiverIsLoggedOnce) {
  Rig rig;
  rig.State("S", 0.2f, true).Event(0.5f, "Footstep");
  rig.Make();
  LogCapture log;
  rig.world.RunFor(1.0);
  // The state loops five times in the second, so the event comes up repeatedly and the message
  // must still appear once.
  EXPECT_EQ(log.Count("animation event \"Footstep\" has no receiver"), 1u);
}

// Watches an event's receiver from outside, since the receiver itself goes.
TEST(AnimationEvents, AReceiverDestroyingTheCharacterEndsTheStep) {
  Rig rig;
  rig.State("S", 0.1f, true).Event(0.5f, "Vanish").Event(0.6f, "Ping");
  rig.Make();
  // A Ref turns false when its object is destroyed, which the plain pointer in the Rig can't show.
  Ref<Animator> animator(rig.animator);
  std::vector<std::string> calls;
  rig.receiver->onCall = [&](const std::string& c) { calls.push_back(c); };
  // One step of a whole loop passes both events, at 0.05 s and 0.06 s. Vanish destroys the
  // character between them, so Ping must not be delivered any more.
  rig.world.Tick(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Vanish"}));
  EXPECT_FALSE(animator);
  // Nothing is compared after this; the frames show that the world can go on without the destroyed
  // character.
  rig.world.RunFrames(3);
}

}  // namespace
