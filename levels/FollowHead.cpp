/*
 * Copies the followed object's pose every frame; the two world poses coincide only while this
 * object's parent adds no offset, rotation or scale.
 */
#include "levels/FollowHead.h"

#include "platform/core.h"

void FollowHead::Update() {
  if (!ObjectToFollow) return;
  transform().localPosition(ObjectToFollow->position());
  transform().localRotation(ObjectToFollow->rotation());
}

void FollowHead::Describe(TypeInfo<FollowHead>& t) {
  t.field("ObjectToFollow", &FollowHead::ObjectToFollow);
}

REGISTER_TYPE(FollowHead);
