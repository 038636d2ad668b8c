/*
 * Lets callers ask for a state repeatedly without restarting it once it is current; a null
 * animator is ignored.
 */
#include "characters/GuardAnimator.h"

#include "platform/animation/animator.h"

namespace _Vantle {

void CrossFadeUnlessCurrent(Animator* animator, std::string_view state) {
  if (!animator) return;
  if (animator->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
  animator->CrossFade(state, 0.1f, 0);
}

}  // namespace _Vantle
