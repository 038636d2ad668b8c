/*
 * Cross-fades an Animator to a state named by the caller, with the fade length given in seconds
 * rather than as a share of the clip.
 */
#include "characters/CrossFadeAnimation.h"

#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

void CrossFadeAnimation::Start() {
  // Replaces whatever was wired into the anim field, so only an Animator on this object counts.
  anim = GetComponent<Animator>();
}

void CrossFadeAnimation::PlayString(std::string str) {
  if (!anim) {
    _Vantle::LogSetUpError("CrossFadeAnimation", "PlayString", "no Animator on the object");
    return;
  }
  anim->CrossFadeInFixedTime(str, delayTime);
}

void CrossFadeAnimation::Describe(TypeInfo<CrossFadeAnimation>& t) {
  t.field("anim", &CrossFadeAnimation::anim)
      .field("delayTime", &CrossFadeAnimation::delayTime)
      .method<void(std::string)>("PlayString", &CrossFadeAnimation::PlayString);
}

REGISTER_TYPE(CrossFadeAnimation);
