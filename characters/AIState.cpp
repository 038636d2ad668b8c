/*
 * Runs a guard's current state as lists of actions and transitions set up as data. The state keeps
 * no progress of its own; what changes is held by the controller passed to each call.
 */
#include "characters/AIState.h"

#include "characters/AIController.h"

namespace _Vantle {

void AITransition::DescribeRecord(RecordInfo<AITransition>& r) {
  r.field("Condition", &AITransition::Condition)
      .field("TrueState", &AITransition::TrueState)
      .field("FalseState", &AITransition::FalseState);
}

// Actions go first, so the conditions judge the situation the actions leave behind. When a
// transition changes the state, the rest of this state's transitions still run, and the new
// state's actions begin with the next update.
void AIState::UpdateState(AIController& controller) {
  DoActions(controller);
  CheckTransitions(controller);
}

void AIState::DoActions(AIController& controller) {
  for (const Ref<AIAction>& action : Actions) {
    if (!action) {
      controller.SetUpError(GuardFault::NoAction,
                            [&] { return "state \"" + name + "\" has an unset action"; });
      continue;
    }
    action->Act(controller);
  }
}

// No early exit: every condition runs every frame for its side effects on the animator, and the
// last transition that chooses a real state wins.
void AIState::CheckTransitions(AIController& controller) {
  for (const AITransition& transition : Transitions) {
    if (!transition.Condition) {
      controller.SetUpError(GuardFault::NoCondition, [&] {
        return "state \"" + name + "\" has a transition without a condition";
      });
      continue;
    }
    const bool held = transition.Condition->Condition(controller);
    // An unset state is a set-up error, not a way to say "no change"; that needs the RemainInState
    // marker.
    AIState* next = held ? transition.TrueState.get() : transition.FalseState.get();
    if (!next) {
      controller.SetUpError(GuardFault::NoTransitionState, [&] {
        return "state \"" + name + "\" has a transition with an unset state";
      });
      continue;
    }
    // The marker returns without effect, so the choices chase, marker end in chase, and chase,
    // patrol end in patrol.
    controller.TransitionToState(next);
  }
}

// Unset entries are skipped silently here, since UpdateState reports them.
void AIState::UpdateStateGizmos(AIController& controller) {
  for (const Ref<AIAction>& action : Actions)
    if (action) action->DrawGizmos(controller);
  for (const AITransition& transition : Transitions)
    if (transition.Condition) transition.Condition->DrawGizmos(controller);
}

void AIState::Describe(TypeInfo<AIState>& t) {
  t.field("Actions", &AIState::Actions).field("Transitions", &AIState::Transitions);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AIState, AIState);
