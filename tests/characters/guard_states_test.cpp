/*
 * Checks how a guard's state chooses among its transitions and when the reaction flags are
 * cleared. The world is never ticked: Step calls the current state's update directly, so a frame
 * here is one such call. A transition pairs a condition with one state for true and one for false,
 * and yielding the marker means no change. The fixed conditions count their calls, which shows
 * whether the walk over the transitions stopped early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/AIController.h"
#include "characters/AIState.h"
#include "characters/ReactionAction.h"
#include "platform/core.h"

namespace {

using _Vantle::AIController;
using _Vantle::AIState;
using _Vantle::AITransition;

// A condition with a fixed answer that counts its evaluations.
class FixedCondition : public _Vantle::AICondition {
 public:
  explicit FixedCondition(bool r) : result(r) {}
  bool result;
  int evaluations = 0;
  bool Condition(AIController&) override {
    ++evaluations;
    return result;
  }
  void DrawGizmos(AIController&) override {}
};

struct StateMachine {
  // Declaration order matters below. The world must exist before the guard is created, and the
  // states vector must exist before the initialisers call Make, which pushes into it.
  World world;
  std::vector<std::unique_ptr<AIState>> states;
  std::vector<std::unique_ptr<FixedCondition>> conditions;
  AIState* start = Make("Start");
  AIState* s1 = Make("S1");
  AIState* s2 = Make("S2");
  AIState* marker = Make("RemainInState");
  AIController* ai = GameObject::Create("Guard")->AddComponent<AIController>();

  StateMachine() {
    ai->RemainInState = marker;
    ai->CurrentState = start;
  }
  AIState* Make(const char* name) {
    states.push_back(std::make_unique<AIState>());
    states.back()->name = name;
    return states.back().get();
  }
  // The machine owns the condition, so the pointer stored in a transition stays valid until the
  // machine goes, however many more are made.
  FixedCondition* Condition(bool result) {
    conditions.push_back(std::make_unique<FixedCondition>(result));
    return conditions.back().get();
  }
  void Step(int frames) {
    // CurrentState is read anew on each pass, so a state chosen in one step has its own
    // transitions run in the next.
    for (int i = 0; i < frames; ++i) ai->CurrentState->UpdateState(*ai);
  }
};

TEST(GuardStates, TheLastTransitionThatChoosesARealStateWins) {
  // The table is built before any machine exists, so it names states by enum and the lambda below
  // maps them to each machine's own pointers.
  enum class Pick { S1, S2, Marker };
  struct Case {
    const char* name;
    bool firstHolds;
    Pick firstTrue;
    bool secondHolds;
    Pick secondTrue;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"both hold: the later wins", true, Pick::S1, true, Pick::S2, "S2"},
      {"the later yields the marker: the earlier stands", true, Pick::S1, false, Pick::S2, "S1"},
      {"every transition yields the marker: stay", false, Pick::S1, true, Pick::Marker, "Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateMachine m;
    auto state = [&](Pick p) { return p == Pick::S1 ? m.s1 : p == Pick::S2 ? m.s2 : m.marker; };
    // A failed condition yields the marker in both transitions. In the second row the first picks
    // S1 and the second then yields the marker, which does not undo that choice.
    m.start->Transitions = {
        AITransition{m.Condition(c.firstHolds), state(c.firstTrue), m.marker},
        AITransition{m.Condition(c.secondHolds), state(c.secondTrue), m.marker},
    };
    m.Step(1);
    EXPECT_EQ(m.ai->CurrentState->name, c.expected);
  }
}

TEST(GuardStates, EveryConditionIsEvaluatedEveryFrameAndAMarkerStateStays) {
  StateMachine m;
  FixedCondition* a = m.Condition(true);
  FixedCondition* b = m.Condition(false);
  FixedCondition* c = m.Condition(true);
  // The real states sit on the side that is not taken: b is false but names S1 for true, and c is
  // true but names S2 for false. Mixing up the two sides would therefore leave Start.
  m.start->Transitions = {AITransition{a, m.marker, m.marker}, AITransition{b, m.s1, m.marker},
                          AITransition{c, m.marker, m.s2}};
  m.Step(5);
  EXPECT_EQ(m.ai->CurrentState.get(), m.start);
  EXPECT_EQ(a->evaluations, 5);
  EXPECT_EQ(b->evaluations, 5);
  EXPECT_EQ(c->evaluations, 5);
}

TEST(GuardStates, TheWalkGoesOnOverTheStartingStateAfterAReplacement) {
  StateMachine m;
  FixedCondition* later = m.Condition(false);
  m.start->Transitions = {AITransition{m.Condition(true), m.s1, m.marker},
                          AITransition{later, m.marker, m.marker}};
  // S1 would go straight on to S2 if its transitions ran in the same step, so ending in S1 shows
  // that the walk keeps to the state it began with.
  m.s1->Transitions = {AITransition{m.Condition(true), m.s2, m.marker}};
  m.Step(1);
  EXPECT_EQ(m.ai->CurrentState.get(), m.s1) << "S1's transitions first run next frame";
  EXPECT_EQ(later->evaluations, 1);
}

TEST(GuardStates, ATransitionToTheCurrentStateClearsTheReactionFlags) {
  StateMachine m;
  // Going from Start to Start counts as an entry. Start has no actions, so nothing raises the
  // flags again before they are checked.
  m.start->Transitions = {AITransition{m.Condition(true), m.start, m.marker}};
  m.ai->Reacting(true);
  m.ai->SingleReaction(true);
  m.Step(1);
  EXPECT_FALSE(m.ai->Reacting());
  EXPECT_FALSE(m.ai->SingleReaction());

  // The marker changes nothing, flags included.
  m.ai->Reacting(true);
  m.ai->TransitionToState(m.marker);
  EXPECT_TRUE(m.ai->Reacting());
  EXPECT_EQ(m.ai->CurrentState.get(), m.start);
}

TEST(GuardStates, BrokenTransitionsAreSkippedWithOneLogLineAndTheRestStillApply) {
  struct Case {
    const char* name;
    bool withCondition;
    bool withState;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"no condition", false, true,
       "AIController on Guard: state \"Start\" has a transition without a condition"},
      {"unset state", true, false,
       "AIController on Guard: state \"Start\" has a transition with an unset state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StateMachine m;
    LogCapture log;
    FixedCondition* after = m.Condition(false);
    // In the second row the condition holds and picks the null state, so the guard must stay in
    // Start. The healthy transition behind the broken one shows that the walk carries on.
    m.start->Transitions = {
        AITransition{c.withCondition ? m.Condition(true) : nullptr, c.withState ? m.s1 : nullptr,
                     m.marker},
        AITransition{after, m.marker, m.marker},
    };
    // Three steps and one expected log line show that the report is not repeated in each frame.
    m.Step(3);
    EXPECT_EQ(m.ai->CurrentState.get(), m.start);
    EXPECT_EQ(after->evaluations, 3);
    EXPECT_EQ(log.Count(c.expected), 1u) << ::testing::PrintToString(log.Texts());
  }
}

TEST(GuardStates, AReactionPlaysOncePerEntryOrWheneverTheLastOneEnded) {
  struct Case {
    bool single;
    bool replays;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.single);
    StateMachine m;
    _Vantle::ReactionAction react;
    react.SingleReactionState = c.single;
    m.start->Actions = {&react};
    // The first update starts the reaction and raises Reacting. SingleReaction goes up as well
    // only when the action is set to react once per entry.
    m.Step(1);
    EXPECT_TRUE(m.ai->Reacting());
    EXPECT_EQ(m.ai->SingleReaction(), c.single);
    m.ai->Reacting(false);  // the animator's "Interacting" went down
    m.Step(1);
    // With Reacting down, the repeating action starts again. The single one is held back by
    // SingleReaction, which is still up.
    EXPECT_EQ(m.ai->Reacting(), c.replays);
    // Entering the state again (here: a transition to itself) allows the single one again.
    m.ai->Reacting(false);
    // The transition clears SingleReaction, so the next update may start the reaction even in the
    // single case.
    m.ai->TransitionToState(m.start);
    m.Step(1);
    EXPECT_TRUE(m.ai->Reacting());
  }
}

}  // namespace
