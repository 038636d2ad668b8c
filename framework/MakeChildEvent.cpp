/*
 * Parents a matching entrant to this volume on entry and to nothing on exit. The entrant's earlier
 * parent is not remembered, so it leaves as a root object.
 */
#include "framework/MakeChildEvent.h"

#include "platform/core.h"
#include "platform/physics/collider.h"

void MakeChildEvent::OnTriggerEnter(Collider& other) {
  // Every listed tag counts on its own, as on the other volumes.
  for (const std::string& tag : TriggerTags) {
    if (!other.gameObject().CompareTag(tag)) continue;
    // Parented before the event fires, so listeners already find the entrant under this volume; on
    // exit it is likewise detached first.
    other.transform().SetParent(&transform());
    OnTriggerEnterEvent.Invoke();
  }
}

void MakeChildEvent::OnTriggerExit(Collider& other) {
  for (const std::string& tag : TriggerTags) {
    if (!other.gameObject().CompareTag(tag)) continue;
    other.transform().SetParent(nullptr);
    OnTriggerExitEvent.Invoke();
  }
}

void MakeChildEvent::Describe(TypeInfo<MakeChildEvent>& t) {
  t.field("TriggerTags", &MakeChildEvent::TriggerTags)
      .event("OnTriggerEnterEvent", &MakeChildEvent::OnTriggerEnterEvent)
      .event("OnTriggerExitEvent", &MakeChildEvent::OnTriggerExitEvent);
}

REGISTER_TYPE(MakeChildEvent);
