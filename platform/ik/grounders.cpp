/*
 * Registers the grounder types and their fields. The weight is described once, on FootGrounder,
 * and the derived types take it over through base().
 */
#include "platform/ik/grounders.h"

void FootGrounder::Describe(TypeInfo<FootGrounder>& t) {
  t.field("weight", &FootGrounder::weight);
}

void GrounderIK::Describe(TypeInfo<GrounderIK>& t) {
  t.base<FootGrounder>();
}

void GrounderFBBIK::Describe(TypeInfo<GrounderFBBIK>& t) {
  t.base<FootGrounder>().field("ik", &GrounderFBBIK::ik);
}

void GrounderQuadruped::Describe(TypeInfo<GrounderQuadruped>& t) {
  t.base<FootGrounder>();
}

REGISTER_TYPE(FootGrounder);
REGISTER_TYPE(GrounderIK);
REGISTER_TYPE(GrounderFBBIK);
REGISTER_TYPE(GrounderQuadruped);
