/*
 * Fades the animator into a body and a facial reaction, then sets two flags on the controller that
 * make later calls return at once.
 */
#include "characters/ReactionAction.h"

#include "characters/AIController.h"
#include "platform/animation/animator.h"

namespace _Vantle {

namespace {
constexpr float kFadeSeconds = 0.1f;
}  // namespace

void ReactionAction::Act(AIController& controller) {
  // With SingleReactionState true, clearing Reacting alone does not allow another reaction;
  // SingleReaction must be cleared too.
  if (controller.Reacting() || controller.SingleReaction()) return;
  if (Animator* animator = controller.m_Animator()) {
    if (!ReactionAnimationName.empty())
      animator->CrossFadeInFixedTime(ReactionAnimationName, kFadeSeconds);
    if (!ReactionFacialAnimationName.empty())
      animator->CrossFadeInFixedTime(ReactionFacialAnimationName, kFadeSeconds);
  }
  // The flags are set even when there is no animator or both names are empty.
  controller.Reacting(true);
  controller.SingleReaction(SingleReactionState);
}

void ReactionAction::Describe(TypeInfo<ReactionAction>& t) {
  t.base<AIAction>()
      .field("SingleReactionState", &ReactionAction::SingleReactionState)
      .field("ReactionAnimationName", &ReactionAction::ReactionAnimationName)
      .field("ReactionFacialAnimationName", &ReactionAction::ReactionFacialAnimationName);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ReactionAction, ReactionAction);
