/*
 * Plays named action states on the character's animator and remembers which trigger asked for
 * them. SetAction records the request and then fades to the state, StopAction fades to "None", and
 * Start hands over to the default action's trigger. Animation events arrive at ActionEvents and go
 * to the table last given to AnimationTriggers; SetAction does not set that table itself, so it
 * has to be supplied separately. A missing animator or table is logged once per component, and the
 * call then does nothing further.
 */
#include "characters/HumanoidBehavior.h"

#include <utility>

#include "framework/ActionTrigger.h"
#include "framework/AnimationEventTriggers.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace _Vantle {

namespace {
constexpr float kActionFade = 0.1f;  // seconds of fixed time
}

ActionTrigger* HumanoidBehavior::CurrentTrigger() const {
  return m_CurrentTrigger.get();
}

void HumanoidBehavior::CurrentTrigger(ActionTrigger* trigger) {
  m_CurrentTrigger = Ref<ActionTrigger>(trigger);
}

AnimationEventTriggers* HumanoidBehavior::AnimationTriggers() const {
  return m_AnimationTriggers.get();
}

void HumanoidBehavior::AnimationTriggers(AnimationEventTriggers* table) {
  m_AnimationTriggers = Ref<AnimationEventTriggers>(table);
}

void HumanoidBehavior::Start() {
  m_Animator = Ref<Animator>(GetComponent<Animator>());
  SetDefaultState();
}

void HumanoidBehavior::SetAction(std::string action, ActionTrigger* trigger) {
  // Name and trigger are recorded before the animator check, so they change even when nothing can
  // be played.
  ActionPerforming = std::move(action);
  CurrentTrigger(trigger);
  Animator* animator = RequireAnimator();
  if (!animator) return;
  animator->CrossFadeInFixedTime(ActionPerforming, kActionFade);
  animator->SetBool("Action", true);
}

// ActionPerforming and the current trigger are left alone, so after a stop they still describe the
// last action.
void HumanoidBehavior::StopAction() {
  Animator* animator = RequireAnimator();
  if (!animator) return;
  animator->SetBool("Action", false);
  animator->CrossFadeInFixedTime("None", kActionFade);
}

void HumanoidBehavior::SetDefaultState() {
  // The trigger is asked to act instead of a state being played directly here; with no
  // DefaultAction this does nothing.
  if (ActionTrigger* action = DefaultAction.get()) action->SetAction();
}

void HumanoidBehavior::ActionEvents(std::string str) {
  AnimationEventTriggers* table = m_AnimationTriggers.get();
  if (!table) {
    if (!m_LoggedNoTable) {
      m_LoggedNoTable = true;
      Log::Error("HumanoidBehavior on " + gameObject().name + ": animation event \"" + str +
                 "\" before any action with an event table");
    }
    return;
  }
  table->EventTrigger(std::move(str));
}

// Taken at start; an action asked for before that finds it here.
Animator* HumanoidBehavior::RequireAnimator() {
  // The lookup is repeated on each call while the reference is empty, so an Animator added later
  // is still picked up.
  if (!m_Animator) m_Animator = Ref<Animator>(GetComponent<Animator>());
  Animator* animator = m_Animator.get();
  if (!animator && !m_LoggedNoAnimator) {
    m_LoggedNoAnimator = true;
    Log::Error("HumanoidBehavior on " + gameObject().name + ": no animator to play actions");
  }
  return animator;
}

void HumanoidBehavior::Describe(TypeInfo<HumanoidBehavior>& t) {
  t.field("CharacterName", &HumanoidBehavior::CharacterName)
      .field("DefaultAction", &HumanoidBehavior::DefaultAction)
      .method<void()>("StopAction", &HumanoidBehavior::StopAction)
      .method<void()>("SetDefaultState", &HumanoidBehavior::SetDefaultState)
      .method<void(std::string)>("ActionEvents", &HumanoidBehavior::ActionEvents);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::HumanoidBehavior, HumanoidBehavior);
