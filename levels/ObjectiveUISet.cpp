/*
 * Owns a list of objective records and lends it to the panel. Set passes a way to find the list
 * instead of the list itself, and the panel writes its row links into these records. Completion
 * marks the record first and then repaints through that link.
 */
#include "levels/ObjectiveUISet.h"

#include "framework/SetUpError.h"
#include "levels/ObjectiveUI.h"
#include "levels/ObjectiveUIManager.h"
#include "platform/core.h"

namespace _Vantle {

void ObjectiveUISet::Set() {
  ObjectiveUIManager* panel = ObjectiveUIManager::Instance();
  if (!panel) {
    LogSetUpError("ObjectiveUISet", "Set", "no ObjectiveUIManager in the loaded scenes");
    return;
  }
  // The set may be destroyed while the banner shows; the panel then builds no rows from it.
  Ref<ObjectiveUISet> self(this);
  panel->SetObjectives(
      [self]() -> std::vector<ObjectiveStatus>* { return self ? &self->ObjectiveToSet : nullptr; },
      &OnObjectiveUpdate);
}

void ObjectiveUISet::ObjectiveStatusComplete(int ID) {
  // Goes through the whole list, since several records may share the id; an unknown id changes
  // nothing.
  for (ObjectiveStatus& record : ObjectiveToSet) {
    if (record.m_ObjectiveID != ID) continue;
    record.StatusComplete = true;
    // During the banner the old rows are gone, so only the mark is stored, and the rows built
    // afterwards pick it up.
    if (record.m_ObjectiveUI) record.m_ObjectiveUI->Init(record);
  }
}

void ObjectiveUISet::Describe(TypeInfo<ObjectiveUISet>& t) {
  t.event("OnObjectiveUpdate", &ObjectiveUISet::OnObjectiveUpdate)
      .field("ObjectiveToSet", &ObjectiveUISet::ObjectiveToSet)
      .method<void()>("Set", &ObjectiveUISet::Set)
      .method<void(int)>("ObjectiveStatusComplete", &ObjectiveUISet::ObjectiveStatusComplete);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ObjectiveUISet, ObjectiveUISet);
