/*
 * Registers HandPoser with its weight and pose root as fields.
 */
#include "platform/ik/hand_poser.h"

void HandPoser::Describe(TypeInfo<HandPoser>& t) {
  t.field("weight", &HandPoser::weight).field("poseRoot", &HandPoser::poseRoot);
}

REGISTER_TYPE(HandPoser);
