/*
 * An entrant is compared with each listed tag. Every match on entry turns all lookers and then
 * fires the enter event; a match on exit only fires the exit event and turns nothing back.
 */
#include "framework/LookAtTrigger.h"

#include <algorithm>

#include "platform/core.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"

void LookAtTrigger::LookAt(Transform* t, Transform* looker) {
  if (!t || !looker) return;
  // The direction starts at this volume, so all lookers get the same heading wherever they stand.
  const Quaternion q = Quaternion::LookRotation(t->position() - transform().position());
  // Pitch dropped: only the heading is kept.
  const Quaternion heading = Quaternion(0.f, q.y, 0.f, q.w).normalized();
  // A frame time of 0.005 s gives a share of 0.5; from 0.01 s on the share is 1, the full heading.
  const float share = std::clamp(Time::deltaTime() * 100.f, 0.f, 1.f);
  looker->rotation(Quaternion::Slerp(transform().rotation(), heading, share));
}

void LookAtTrigger::OnTriggerEnter(Collider& other) {
  // There is no break after a match, so a tag listed twice fires the event twice.
  for (const std::string& tag : TriggerTags) {
    if (!other.gameObject().CompareTag(tag)) continue;
    for (const Ref<Transform>& looker : Looker) LookAt(&other.transform(), looker.get());
    OnTriggerEnterEvent.Invoke();
  }
}

void LookAtTrigger::OnTriggerExit(Collider& other) {
  for (const std::string& tag : TriggerTags)
    if (other.gameObject().CompareTag(tag)) OnTriggerExitEvent.Invoke();
}

void LookAtTrigger::Describe(TypeInfo<LookAtTrigger>& t) {
  t.field("TriggerTags", &LookAtTrigger::TriggerTags)
      .field("Looker", &LookAtTrigger::Looker)
      .event("OnTriggerEnterEvent", &LookAtTrigger::OnTriggerEnterEvent)
      .event("OnTriggerExitEvent", &LookAtTrigger::OnTriggerExitEvent);
}

REGISTER_TYPE(LookAtTrigger);
