/*
 * Works out the current look point and registers the look-at settings as fields.
 */
#include "platform/ik/look_at_ik.h"

#include "platform/core/game_object.h"

Vector3 LookAtIK::LookPosition() const {
  // Read anew at each call, so a moving target is followed.
  if (Transform* t = target.get()) return t->position();
  return position;
}

void LookAtIK::Describe(TypeInfo<LookAtIK>& t) {
  t.field("weight", &LookAtIK::weight)
      .field("bodyWeight", &LookAtIK::bodyWeight)
      .field("headWeight", &LookAtIK::headWeight)
      .field("eyesWeight", &LookAtIK::eyesWeight)
      .field("clampWeight", &LookAtIK::clampWeight)
      .field("target", &LookAtIK::target)
      .field("position", &LookAtIK::position);
}

REGISTER_TYPE(LookAtIK);
