/*
 * Copies openType into the animator when SetType is called; changing openType alone does not reach
 * the animator.
 */
#include "characters/Door.h"

#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"

void Door::Start() {
  animator = GetComponentInParent<Animator>();
}

void Door::SetType() {
  if (!animator) {
    _Vantle::LogSetUpError("Door", "SetType", "no Animator on the object or its parents");
    return;
  }
  // IN goes out as 0 and OUT as 1, so renumbering the enum changes what the animator receives.
  animator->SetInteger("TypeOpen", static_cast<int>(openType));
}

void Door::Describe(TypeInfo<Door>& t) {
  t.field("openType", &Door::openType)
      .field("animator", &Door::animator)
      .method<void()>("SetType", &Door::SetType);
}

REGISTER_TYPE(Door);
