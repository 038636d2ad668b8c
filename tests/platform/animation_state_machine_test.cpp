/*
 * Checks the animator's state machine: parameters, transitions, cross-fades, direct plays, state
 * callbacks, layers and the reporting of bad names and data. The rig-based tests fill in the
 * controller before Make, because binding it already compiles and checks the data. Requests made
 * on the animator wait for its next step, so a test sets values or asks for a fade, ticks the
 * world, and then looks at the current and next state. Where the order of callbacks matters,
 * journal behaviours attached to the states write into one shared list that is compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "support/animator_rig.h"

namespace {

// At 60 steps a second, a state of length 1 gains 1/60 of normalized time per step, which the
// frame counts below build on.
constexpr double kFrame = 1 / 60.0;
using Journal = std::vector<std::string>;

using Rig = AnimatorRig;

// Writes each state callback it gets as "State.Hook".
class JournalBehaviour : public StateMachineBehaviour {
 public:
  // Borrowed from the test and filled in by AddJournal. It must be set before the first callback,
  // since Note dereferences it unchecked.
  Journal* journal = nullptr;
  std::string state;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Note("Enter"); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Note("Update"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Note("Exit"); }

 private:
  void Note(const char* hook) { journal->push_back(state + "." + hook); }
};

// The setup function outlives this call, so the name is captured by value. The journal is captured
// by reference and has to stay alive as long as callbacks can arrive. Several states may share one
// journal, which then shows their callbacks in order.
void AddJournal(AnimatorStateBuilder state, Journal& journal) {
  std::string name = state.data().name;
  state.AddBehaviour<JournalBehaviour>([&journal, name](JournalBehaviour& b) {
    b.journal = &journal;
    b.state = name;
  });
}

// Drops the entries that contain the text anywhere, state name included, and keeps the order of
// the rest. Without "Update", {"A.Enter", "A.Update"} becomes {"A.Enter"}, so a test need not
// count per-frame updates.
Journal Without(const Journal& j, const std::string& hook) {
  Journal out;
  for (const auto& e : j)
    if (e.find(hook) == std::string::npos) out.push_back(e);
  return out;
}

// ---- Parameters

TEST(AnimatorParameters, EachTypeReadsBackWhatWasSet) {
  Rig rig;
  rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float, 1.5f);
  rig.controller->AddParameter("Pose", AnimatorControllerParameterType::Int, 4);
  rig.controller->AddParameter("OnGround", AnimatorControllerParameterType::Bool, 1);
  rig.controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
  rig.Base().AddState("Idle");
  Animator& a = rig.Make();
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a.GetInteger("Pose"), 4);
  EXPECT_TRUE(a.GetBool("OnGround"));
  // A trigger has no getter of its own here. GetBool tells whether it is set, and it starts out
  // unset.
  EXPECT_FALSE(a.GetBool("Jump"));
  a.SetFloat("Speed", -2.f);
  a.SetInteger("Pose", 12);
  a.SetBool("OnGround", false);
  a.SetTrigger("Jump");
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), -2.f);
  EXPECT_EQ(a.GetInteger("Pose"), 12);
  EXPECT_FALSE(a.GetBool("OnGround"));
  EXPECT_TRUE(a.GetBool("Jump"));
  a.ResetTrigger("Jump");
  EXPECT_FALSE(a.GetBool("Jump"));
  // Rebinding puts the parameters back to the controller's defaults, dropping the -2 and 12 set
  // above.
  a.Rebind();
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a.GetInteger("Pose"), 4);
}

struct DampCase {
  float start;
  float target;
  float dampTime;
  float dt;
};

class AnimatorDamping : public ::testing::TestWithParam<DampCase> {};

// The damped SetFloat has to follow a separate SmoothDamp run value by value. Comparing after
// every one of the 40 steps shows where the two part, which a check of the end value alone would
// hide.
TEST_P(AnimatorDamping, MatchesSmoothDampStepByStep) {
  const DampCase c = GetParam();
  Rig rig;
  rig.controller->AddParameter("Run", AnimatorControllerParameterType::Float, c.start);
  rig.Base().AddState("Idle");
  Animator& a = rig.Make();
  float expected = c.start;
  // Stands in for the velocity the animator carries between damped calls. Resetting it inside the
  // loop would break the match.
  float velocity = 0;
  for (int i = 0; i < 40; ++i) {
    a.SetFloat("Run", c.target, c.dampTime, c.dt);
    expected = Mathf::SmoothDamp(expected, c.target, velocity, c.dampTime, Mathf::Infinity, c.dt);
    ASSERT_FLOAT_EQ(a.GetFloat("Run"), expected) << "step " << i;
  }
}

// The last two cases are the edges: a value already at its target, and a time step of zero.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorDamping,
                         ::testing::Values(DampCase{3, 100, 0.5f, 1 / 60.f},
                                           DampCase{0, -1, 0.1f, 1 / 30.f},
                                           DampCase{5, 5, 0.2f, 0.02f}, DampCase{2, 9, 0.1f, 0.f}));

// The two parameters are damped in turn toward opposite targets with different times. A velocity
// shared between them would leak from one to the other and throw both results off.
TEST(AnimatorDamping, VelocityIsKeptPerParameter) {
  Rig rig;
  rig.controller->AddParameter("A", AnimatorControllerParameterType::Float);
  rig.controller->AddParameter("B", AnimatorControllerParameterType::Float);
  rig.Base().AddState("Idle");
  Animator& a = rig.Make();
  float va = 0, vb = 0, ea = 0, eb = 0;
  for (int i = 0; i < 10; ++i) {
    a.SetFloat("A", 1, 0.1f, 1 / 60.f);
    a.SetFloat("B", -1, 0.3f, 1 / 60.f);
    ea = Mathf::SmoothDamp(ea, 1, va, 0.1f, Mathf::Infinity, 1 / 60.f);
    eb = Mathf::SmoothDamp(eb, -1, vb, 0.3f, Mathf::Infinity, 1 / 60.f);
  }
  EXPECT_FLOAT_EQ(a.GetFloat("A"), ea);
  EXPECT_FLOAT_EQ(a.GetFloat("B"), eb);
}

// ---- Transitions

TEST(AnimatorTransitions, TriggerIsConsumedByTheOneTransitionItFires) {
  Rig rig;
  rig.controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
  auto base = rig.Base();
  // Both transitions wait for the same trigger. If A's transition did not use it up, B's would
  // fire on it too and the state would run on to C.
  base.AddState("A").AddTransition("B").When("Go", AnimatorConditionMode::If).FixedDuration(0);
  base.AddState("B").AddTransition("C").When("Go", AnimatorConditionMode::If).FixedDuration(0);
  base.AddState("C");
  Animator& a = rig.Make();
  a.SetTrigger("Go");
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("B"));
  EXPECT_FALSE(a.GetBool("Go"));
  rig.world.RunFrames(5);
  EXPECT_TRUE(rig.In("B"));

  // Reset before the step: nothing fires.
  a.SetTrigger("Go");
  // The request is withdrawn before any step has seen it.
  a.ResetTrigger("Go");
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("B"));

  // A trigger no transition reads stays set.
  a.SetTrigger("Go");
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("C"));
  // C has no transitions, so no step uses the trigger up and it is still set three frames later.
  a.SetTrigger("Go");
  rig.world.RunFrames(3);
  EXPECT_TRUE(a.GetBool("Go"));
}

struct ConditionCase {
  const char* label;
  AnimatorControllerParameterType type;
  AnimatorConditionMode mode;
  // Ignored by the If and IfNot modes, whose cases pass 0 here.
  float threshold;
  float value;
  bool fires;
};

class AnimatorConditions : public ::testing::TestWithParam<ConditionCase> {};

// One tick is enough to decide: with a duration of 0 the switch is complete within the step that
// fires it, so a state other than B means the condition did not hold.
TEST_P(AnimatorConditions, TransitionFiresExactlyWhenTheConditionHolds) {
  const ConditionCase c = GetParam();
  Rig rig;
  rig.controller->AddParameter("P", c.type);
  auto base = rig.Base();
  base.AddState("A").AddTransition("B").When("P", c.mode, c.threshold).FixedDuration(0);
  base.AddState("B");
  Animator& a = rig.Make();
  switch (c.type) {
    case AnimatorControllerParameterType::Float:
      a.SetFloat("P", c.value);
      break;
    case AnimatorControllerParameterType::Int:
      a.SetInteger("P", static_cast<int>(c.value));
      break;
    // Of the types used in the cases only Bool gets here, with a value of 0 or 1.
    default:
      a.SetBool("P", c.value != 0);
  }
  rig.world.Tick(kFrame);
  EXPECT_EQ(rig.In("B"), c.fires);
}

using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;
// Greater and Less are strict: a value of 0.5 against a threshold of 0.5 fires neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorConditions,
    ::testing::Values(ConditionCase{"FloatAbove", T::Float, M::Greater, 0.5f, 0.6f, true},
                      ConditionCase{"FloatAtThreshold", T::Float, M::Greater, 0.5f, 0.5f, false},
                      ConditionCase{"FloatBelow", T::Float, M::Less, 0.5f, 0.4f, true},
                      ConditionCase{"FloatNotBelow", T::Float, M::Less, 0.5f, 0.5f, false},
                      ConditionCase{"IntEqual", T::Int, M::Equals, 2, 2, true},
                      ConditionCase{"IntNotEqualFails", T::Int, M::Equals, 2, 3, false},
                      ConditionCase{"IntNotEqual", T::Int, M::NotEqual, 2, 3, true},
                      ConditionCase{"IntGreater", T::Int, M::Greater, 2, 3, true},
                      ConditionCase{"BoolIf", T::Bool, M::If, 0, 1, true},
                      ConditionCase{"BoolIfFails", T::Bool, M::If, 0, 0, false},
                      ConditionCase{"BoolIfNot", T::Bool, M::IfNot, 0, 0, true},
                      ConditionCase{"BoolIfNotFails", T::Bool, M::IfNot, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AnimatorTransitions, AllConditionsMustHold) {
  Rig rig;
  rig.controller->AddParameter("Fast", AnimatorControllerParameterType::Bool);
  rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
  auto base = rig.Base();
  base.AddState("A")
      .AddTransition("B")
      .When("Fast", AnimatorConditionMode::If)
      .When("Speed", AnimatorConditionMode::Greater, 1)
      .FixedDuration(0);
  base.AddState("B");
  Animator& a = rig.Make();
  // With one of the two conditions met the state must hold. The second tick then changes nothing
  // but Speed, so that is what lets the transition through.
  a.SetBool("Fast", true);
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("A"));
  a.SetFloat("Speed", 2);
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("B"));
}

struct ExitCase {
  const char* label;
  bool loop;
  // In normalized time. The state lasts 1 s, so it equals seconds here, and values above 1 reach
  // into later loops.
  float exitTime;
  int boolFrame;  // frame before whose step the condition turns true; 0: no condition
  int switchFrame;
};

class AnimatorExitTime : public ::testing::TestWithParam<ExitCase> {};

// Runs frame by frame until B is current. Without a switch in 200 frames the result stays 0 and
// fails the comparison.
TEST_P(AnimatorExitTime, TransitionStartsOnTheFrameTheExitTimeAllows) {
  const ExitCase c = GetParam();
  Rig rig;
  rig.controller->AddParameter("Ready", AnimatorControllerParameterType::Bool);
  auto base = rig.Base();
  auto t = base.AddState("A", 1, c.loop).AddTransition("B").ExitTime(c.exitTime).FixedDuration(0);
  if (c.boolFrame > 0) t.When("Ready", AnimatorConditionMode::If);
  base.AddState("B");
  Animator& a = rig.Make();
  int switched = 0;
  for (int frame = 1; frame <= 200 && !switched; ++frame) {
    // Set before the tick, so the step of this same frame can already act on it.
    if (frame == c.boolFrame) a.SetBool("Ready", true);
    rig.world.Tick(kFrame);
    if (rig.In("B")) switched = frame;
  }
  EXPECT_EQ(switched, c.switchFrame);
}

// The looping cases both end at frame 91 because 1.51 s lies between frame 90 (1.5 s) and frame 91
// (about 1.517 s). In the late-condition case, frame 40 stands at 0.667, past the 0.51 of the
// first loop, so the next chance comes in the second loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorExitTime,
    ::testing::Values(
        // 0.51 is passed in the step of frame 31 (30/60 = 0.5).
        ExitCase{"OneShot", false, 0.51f, 0, 31},
        // Condition late on a one-shot state: the exit time, once passed, stays passed.
        ExitCase{"OneShotLateCondition", false, 0.51f, 40, 40},
        // Condition late on a looping state: waits for the next loop's 0.51.
        ExitCase{"LoopLateCondition", true, 0.51f, 40, 91},
        // An exit time of 1 or more on a looping state counts the whole loops.
        ExitCase{"LoopPastOne", true, 1.51f, 0, 91}),
    [](const auto& info) { return std::string(info.param.label); });

// The same bool opens both A's own transition to B and the one from any state. Hurt showing up as
// the next state proves that the latter is tried first.
TEST(AnimatorTransitions, AnyStateTransitionsComeFirstAndMayRefuseSelf) {
  Rig rig;
  rig.controller->AddParameter("Hit", AnimatorControllerParameterType::Bool);
  auto base = rig.Base();
  base.AddState("A").AddTransition("B").When("Hit", AnimatorConditionMode::If).FixedDuration(0);
  base.AddState("B");
  base.AddState("Hurt");
  base.AddAnyStateTransition("Hurt")
      .When("Hit", AnimatorConditionMode::If)
      .FixedDuration(0.1f)
      .CanTransitionToSelf(false);
  Journal j;
  AddJournal(base.State("Hurt"), j);
  Animator& a = rig.Make();
  a.SetBool("Hit", true);
  rig.world.Tick(kFrame);
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Hurt"));
  // Half a second, five times the length of the fade, leaves ample room for an unwanted second
  // entry to show.
  rig.world.RunFrames(30);
  EXPECT_TRUE(rig.In("Hurt"));
  // The bool stays up, but the state does not fade into itself again.
  EXPECT_EQ(Without(j, "Update"), (Journal{"Hurt.Enter"}));
  EXPECT_FALSE(a.IsInTransition(0));
}

// ---- Cross-fades

struct FadeCase {
  const char* label;
  bool fixed;
  float duration;
  // The frame that completes the duration already counts as finished. A fade of 0.1 s takes 6
  // frames, so 5 is the last one in transition, and a quarter of 2 s takes 30, so 29. With 0 the
  // loop below is skipped and the first tick must land in B.
  int lastFrameInTransition;
};

class AnimatorCrossFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(AnimatorCrossFade, IsInTransitionForTheWholeDuration) {
  const FadeCase c = GetParam();
  Rig rig;
  auto base = rig.Base();
  base.AddState("A", 2);
  base.AddState("B", 1);
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  if (c.fixed)
    a.CrossFadeInFixedTime("B", c.duration);
  else
    a.CrossFade("B", c.duration);
  EXPECT_FALSE(a.IsInTransition(0)) << "takes effect at the animator step";
  for (int frame = 1; frame <= c.lastFrameInTransition; ++frame) {
    rig.world.Tick(kFrame);
    ASSERT_TRUE(a.IsInTransition(0)) << "frame " << frame;
    // While a fade runs, its source is still the current state and the destination is reported as
    // the next one.
    ASSERT_TRUE(rig.In("A"));
    ASSERT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
  }
  rig.world.Tick(kFrame);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(rig.In("B"));
  // Outside a transition the next state's info is empty, which shows as a hash of 0.
  EXPECT_EQ(a.GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorCrossFade,
                         ::testing::Values(FadeCase{"FixedTenth", true, 0.1f, 5},
                                           // A quarter of the 2 s source: 0.5 s.
                                           FadeCase{"NormalizedQuarter", false, 0.25f, 29},
                                           FadeCase{"FixedZeroSwitchesAtOnce", true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The last argument is in seconds for CrossFadeInFixedTime but a fraction of the state for
// CrossFade: 0.5 s of 2 s gives 0.25, while 0.4 is taken as it is. The step that starts the fade
// also advances the destination by 1/60 s, which is 1/120 of a 2 s state.
TEST(AnimatorCrossFade, OffsetsStartTheDestinationLater) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A");
  base.AddState("B", 2);
  base.AddState("C", 2);
  Animator& a = rig.Make();
  a.CrossFadeInFixedTime("B", 1, 0, 0.5f);  // 0.5 s of a 2 s state
  rig.world.Tick(kFrame);
  EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.25f + 1 / 120.f, 1e-5f);
  // Ends the running fade, so that the one to C starts from a settled state.
  a.Play("A");
  rig.world.Tick(kFrame);
  a.CrossFade("C", 0.5f, 0, 0.4f);
  rig.world.Tick(kFrame);
  EXPECT_NEAR(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.4f + 1 / 120.f, 1e-5f);
}

TEST(AnimatorCrossFade, FadeToTheCurrentDestinationIsIgnored) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A");
  base.AddState("B");
  Journal j;
  AddJournal(base.State("A"), j);
  AddJournal(base.State("B"), j);
  Animator& a = rig.Make();
  // Not in a transition: the current state is the destination.
  a.CrossFadeInFixedTime("A", 0.1f);
  rig.world.Tick(kFrame);
  EXPECT_FALSE(a.IsInTransition(0));

  a.CrossFadeInFixedTime("B", 0.1f);
  rig.world.RunFrames(3);
  // Asked again every frame, as a mover does: the fade neither restarts nor lengthens.
  for (int i = 0; i < 2; ++i) {
    a.CrossFadeInFixedTime("B", 0.1f);
    rig.world.Tick(kFrame);
    EXPECT_TRUE(a.IsInTransition(0));
  }
  // The sixth frame since the first request, at 60 frames a second just the length of the fade.
  // Had any repeat restarted it, the transition would still be running after this tick.
  a.CrossFadeInFixedTime("B", 0.1f);
  rig.world.Tick(kFrame);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_EQ(Without(j, "Update"), (Journal{"A.Enter", "B.Enter", "A.Exit"}));
}

TEST(AnimatorCrossFade, EnterWhenTheFadeStartsExitWhenItEnds) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A");
  base.AddState("B");
  Journal j;
  AddJournal(base.State("A"), j);
  AddJournal(base.State("B"), j);
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"A.Enter", "A.Update"}));
  j.clear();
  a.CrossFadeInFixedTime("B", 0.05f);  // three frames
  rig.world.RunFrames(3);
  // The first step gives B.Enter, A.Update, B.Update, the second updates both states, source
  // first, and the third gives A.Exit, B.Update. On the finishing step the source gets its exit in
  // place of an update.
  EXPECT_EQ(j, (Journal{"B.Enter", "A.Update", "B.Update", "A.Update", "B.Update", "A.Exit",
                        "B.Update"}));
}

// Each state that was entered has to be left once, however its fade ends. A leaves as soon as the
// second fade starts, although its own fade to B was far from complete.
TEST(AnimatorCrossFade, InterruptionAndPlayLeaveEveryStateOnce) {
  Rig rig;
  auto base = rig.Base();
  for (const char* s : {"A", "B", "C", "D"}) base.AddState(s);
  Journal j;
  for (const char* s : {"A", "B", "C", "D"}) AddJournal(base.State(s), j);
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  a.CrossFadeInFixedTime("B", 1);
  rig.world.Tick(kFrame);
  // Interrupted: A leaves, B becomes the source of the fade to C.
  a.CrossFadeInFixedTime("C", 1);
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("B"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("C"));
  // Play cuts the fade: both leave, D enters.
  a.Play("D");
  rig.world.Tick(kFrame);
  EXPECT_TRUE(rig.In("D"));
  EXPECT_FALSE(a.IsInTransition(0));
  // D is still playing at the end, so it has an entry and no exit.
  EXPECT_EQ(Without(j, "Update"),
            (Journal{"A.Enter", "B.Enter", "A.Exit", "C.Enter", "B.Exit", "C.Exit", "D.Enter"}));
}

TEST(AnimatorPlay, PlayingTheCurrentStateMovesItsTimeOnly) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A", 1);
  Journal j;
  AddJournal(base.State("A"), j);
  Animator& a = rig.Make();
  rig.world.RunFrames(30);
  a.Play("A");  // default time: keeps it
  rig.world.Tick(kFrame);
  // Frame 30 stood at 0.5. Play kept that time, and the following step added 1/60.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 31 / 60.f, 1e-5f);
  a.Play("A", 0, 0.f);
  // An explicit time is applied first and the same step then advances it, so the result is 1/60
  // and not 0.
  rig.world.Tick(kFrame);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1 / 60.f, 1e-5f);
  // Neither call left the state or entered it again.
  EXPECT_EQ(Without(j, "Update"), (Journal{"A.Enter"}));
}

// Game code in Update sees its request in LateUpdate of the same frame.
class FadeAsker : public Behaviour {
 public:
  // Set by the test before the first tick, since both hooks use it unchecked.
  Animator* animator = nullptr;
  bool sawTransitionInLateUpdate = false;
  bool sawTransitionInUpdate = false;
  void Update() override {
    animator->CrossFadeInFixedTime("B", 0.5f);
    // Read right after the request, and still false: the call records the wish and starts nothing.
    sawTransitionInUpdate = animator->IsInTransition(0);
  }
  void LateUpdate() override { sawTransitionInLateUpdate = animator->IsInTransition(0); }
};

// The animator's step runs between Update and LateUpdate. One tick is therefore enough for the
// late hook to see a fade that was asked for in the same frame's Update.
TEST(AnimatorPlay, RequestsTakeEffectAtTheSameFramesAnimatorStep) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A");
  base.AddState("B");
  Animator& a = rig.Make();
  auto* asker = a.gameObject().AddComponent<FadeAsker>();
  asker->animator = &a;
  rig.world.Tick(kFrame);
  EXPECT_FALSE(asker->sawTransitionInUpdate);
  EXPECT_TRUE(asker->sawTransitionInLateUpdate);
}

// Six frames are 0.1 of the 1 s state. The six frames spent disabled add nothing and are not made
// up for later, so the next six end at 0.2.
TEST(AnimatorPlay, DisabledAnimatorStandsStill) {
  Rig rig;
  rig.Base().AddState("A", 1);
  Animator& a = rig.Make();
  rig.world.RunFrames(6);
  a.enabled(false);
  rig.world.RunFrames(6);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
  a.enabled(true);
  rig.world.RunFrames(6);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

// Sets a bool on entry and clears it on exit, as content's state components do.
class BoolOnState : public StateMachineBehaviour {
 public:
  // The parameter to switch. It is filled in through the setup function given to AddBehaviour.
  std::string name;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.SetBool(name, true); }
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { a.SetBool(name, false); }
};

TEST(AnimatorStateBehaviours, EachAnimatorHasItsOwnInstances) {
  Rig rig;
  rig.controller->AddParameter("Jumping", AnimatorControllerParameterType::Bool);
  auto base = rig.Base();
  base.AddState("Idle");
  // Does not loop, so an exit time of 1 is reached after 0.5 s and the fade back to Idle starts by
  // itself.
  base.AddState("Jump", 0.5f, false)
      .AddBehaviour<BoolOnState>([](BoolOnState& b) { b.name = "Jumping"; })
      .AddTransition("Idle")
      .ExitTime(1)
      .FixedDuration(0.1f);
  Animator& first = rig.Make();
  Animator* second = GameObject::Create("Other")->AddComponent<Animator>();
  second->runtimeAnimatorController(rig.controller.get());
  // Both animators play the same controller, yet each owns its behaviour objects. A shared one
  // would mix up the state kept for the two characters.
  EXPECT_NE(first.GetBehaviour<BoolOnState>(), second->GetBehaviour<BoolOnState>());

  first.CrossFadeInFixedTime("Jump", 0.1f);
  rig.world.Tick(kFrame);
  EXPECT_TRUE(first.GetBool("Jumping"));
  EXPECT_FALSE(second->GetBool("Jumping"));
  // 0.5 s to the exit time, then a 0.1 s fade back.
  rig.world.RunFor(0.7);
  // 0.7 s covers the 0.5 s up to the exit time and the 0.1 s fade with some room. The bool falls
  // at the end of that fade, when Jump is left.
  EXPECT_TRUE(first.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(first.GetBool("Jumping"));
}

// Does something drastic to its animator from inside the step.
class Disruptor : public StateMachineBehaviour {
 public:
  // Has to be set before the state is entered: calling an empty std::function throws.
  std::function<void(Animator&)> onEnter;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { onEnter(a); }
};

// The callback swaps the controller and rebinds while the animator is still working on the old
// one's states. The swap must therefore be put off, and by the end of the tick the new controller
// is in place and playing its own first state.
TEST(AnimatorStateBehaviours, ReplacingTheControllerInsideAStepWaitsForItsEnd) {
  Rig rig;
  RuntimeAnimatorController other;
  other.AddLayer("Base Layer").AddState("Elsewhere");
  rig.Base().AddState("A").AddBehaviour<Disruptor>([&](Disruptor& d) {
    d.onEnter = [&](Animator& a) {
      a.runtimeAnimatorController(&other);
      a.Rebind();
    };
  });
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  EXPECT_EQ(a.runtimeAnimatorController(), &other);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Elsewhere"));
}

TEST(AnimatorStateBehaviours, DestroyingTheCharacterInsideAStepIsSafe) {
  Rig rig;
  auto base = rig.Base();
  base.AddState("A").RootMotion({0, 0, 1}).AddBehaviour<Disruptor>(
      [](Disruptor& d) { d.onEnter = [](Animator& a) { Destroy(&a.gameObject()); }; });
  Journal j;
  AddJournal(base.State("A"), j);
  Animator& a = rig.Make();
  // Turns false once the animator is destroyed. After the tick, the plain reference above refers
  // to an object that is gone and must not be used.
  Ref<Animator> alive(&a);
  rig.world.Tick(kFrame);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(j.empty());  // the second behaviour of the state never ran
  // Further frames show that the world copes without the destroyed character.
  rig.world.RunFrames(2);
}

// A state answers both to its short name and to its path, "Layer.State". Each has its own hash,
// and HasState is asked here with the short one.
TEST(AnimatorStateInfo, NamesTagsAndHashes) {
  Rig rig;
  rig.Base().AddState("Jump").Tag("Air");
  Animator& a = rig.Make();
  const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Jump"));
  EXPECT_TRUE(info.IsName("Base Layer.Jump"));
  EXPECT_FALSE(info.IsName("Land"));
  EXPECT_TRUE(info.IsTag("Air"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Jump"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Jump"));
  EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Jump")));
  EXPECT_FALSE(a.HasState(0, Animator::StringToHash("Land")));
  // The usual CRC-32 check value.
  EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("123456789")), 0xCBF43926u);
}

TEST(AnimatorLayers, PlayWithoutALayerFindsTheFirstLayerWithTheState) {
  Rig rig;
  rig.Base().AddState("Idle");
  // The weight given here is the starting value for an animator, which may then change its own
  // through SetLayerWeight.
  auto upper = rig.controller->AddLayer("Upper", 0.5f);
  upper.AddState("Empty");
  upper.AddState("Wave");
  Animator& a = rig.Make();
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
  a.SetLayerWeight(1, 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1);
  // With no layer given the name is searched for across the layers. Wave exists in layer 1 alone,
  // so that layer changes and layer 0 stays in Idle.
  a.Play("Wave");
  rig.world.Tick(kFrame);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Wave"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimatorNames, UnknownNamesAreLoggedOncePerControllerAndIgnored) {
  Rig rig;
  rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
  rig.Base().AddState("Idle");
  Animator& a = rig.Make();
  Animator* other = GameObject::Create("Other")->AddComponent<Animator>();
  other->runtimeAnimatorController(rig.controller.get());
  LogCapture log;
  // The same mistakes are made three times, twice by one animator and once by another, and each
  // may be logged once. Since they share a controller, the record of what was reported cannot be
  // kept per animator.
  for (Animator* each : {&a, other, &a}) {
    each->SetFloat("Nope", 1);
    each->SetBool("Speed", true);
    // Play and the fade below name the same missing state, and together they make one log line.
    each->Play("Nowhere");
    each->CrossFadeInFixedTime("Nowhere", 0.1f);
    each->CrossFade("Idle", 0.1f, 7);
    EXPECT_FLOAT_EQ(each->GetFloat("Nope"), 0);
  }
  rig.world.Tick(kFrame);
  EXPECT_EQ(log.Count("parameter \"Nope\" does not exist"), 1u);
  EXPECT_EQ(log.Count("parameter \"Speed\" is a Float, not a Bool"), 1u);
  EXPECT_EQ(log.Count("state \"Nowhere\" does not exist"), 1u);
  EXPECT_EQ(log.Count("layer 7 does not exist"), 1u);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Writing with the wrong type is dropped rather than converted, so the float keeps its default.
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
}

// Writes, plays and reads all meet the missing controller but make a single log line between them.
// Reads fall back to false and zero, and stepping the world is harmless.
TEST(AnimatorNames, AnimatorWithoutControllerLogsOnceAndReadsDefaults) {
  World world;
  auto* a = GameObject::Create("Bare")->AddComponent<Animator>();
  LogCapture log;
  a->SetFloat("Speed", 1);
  a->Play("Idle");
  EXPECT_FALSE(a->GetBool("Action"));
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  world.RunFrames(2);
  EXPECT_EQ(log.Count("has no controller"), 1u);
  EXPECT_EQ(a->deltaPosition(), Vector3::zero());
}

TEST(AnimatorController, ProblemsInTheDataAreReportedWhenFirstPlayed) {
  Rig rig;
  // A default state that does not exist is reported, and the first state added, A, is played
  // instead.
  auto base = rig.Base().DefaultState("Missing");
  base.AddState("A").AddTransition("Nowhere").ExitTime(1);
  base.State("A").AddTransition("B");  // neither conditions nor exit time
  base.State("A").AddTransition("B").When("Ghost", AnimatorConditionMode::If);
  base.AddState("B", 0);
  // Has to be in place before Make, since binding the controller is what brings up the reports.
  LogCapture log;
  Animator& a = rig.Make();
  EXPECT_TRUE(log.Contains("default state \"Missing\""));
  EXPECT_TRUE(log.Contains("\"Nowhere\": the destination does not exist"));
  EXPECT_TRUE(log.Contains("has neither conditions nor an exit time"));
  EXPECT_TRUE(log.Contains("parameter \"Ghost\" does not exist; the transition never fires"));
  EXPECT_TRUE(log.Contains("state \"B\" has length 0"));
  // Two seconds take A well past the exit time of 1, so the transition to the unknown state had
  // its chance. None of the three faulty transitions may move it.
  rig.world.RunFrames(120);
  EXPECT_TRUE(rig.In("A"));
  // Compiled once for every animator of the controller.
  Animator* other = GameObject::Create("Other")->AddComponent<Animator>();
  other->runtimeAnimatorController(rig.controller.get());
  EXPECT_EQ(log.Count("default state \"Missing\""), 1u);
  (void)a;
}

// Destroying the controller leaves the animator alive. It lets go of the controller and drops the
// last step's motion, and parameters read as 0 from then on.
TEST(AnimatorController, DestroyedControllerUnbindsTheAnimator) {
  Rig rig;
  rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
  rig.Base().AddState("A").RootMotion({0, 0, 1});
  Animator& a = rig.Make();
  rig.world.Tick(kFrame);
  rig.controller.reset();
  // Started after the controller is gone, so the message must come from the step or the reads that
  // follow.
  LogCapture log;
  rig.world.Tick(kFrame);
  EXPECT_EQ(a.deltaPosition(), Vector3::zero());
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
  EXPECT_TRUE(log.Contains("has no controller"));
}

}  // namespace
