/*
 * Settles the pose number once at start, then hands it to the animator's "pose" integer.
 */
#include "characters/poses.h"

#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/math/random.h"

void poses::Start() {
  // A roll made here lies in 1 to 11, so the next check cannot roll again.
  if (pose <= 0) pose = Random::RangeInclusive(1, 11);
  if (pose >= 13) pose = Random::RangeInclusive(1, 11);
  if (auto* animator = GetComponent<Animator>())
    animator->SetInteger("pose", pose);
  else
    _Vantle::LogSetUpError("poses", "Start", "no Animator on the object");
}

void poses::Describe(TypeInfo<poses>& t) {
  t.field("pose", &poses::pose);
}

REGISTER_TYPE(poses);
