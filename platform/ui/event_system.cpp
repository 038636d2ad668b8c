/*
 * Hands hit tests on to the UiSystem, which also holds the list of event systems that enabling and
 * disabling keep up to date.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/ui_system.h"

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Existing();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  UiSystem* ui = UiSystem::Current();
  // The caller's list is replaced, not added to, so old hits never remain; without a UiSystem it
  // ends up empty.
  results = ui ? ui->RaycastAll(eventData.position) : std::vector<RaycastResult>{};
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  UiSystem* ui = UiSystem::Current();
  return ui ? ui->RaycastAll(screenPoint) : std::vector<RaycastResult>{};
}

void EventSystem::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddEventSystem(*this);
}

void EventSystem::OnDisable() {
  if (UiSystem* ui = UiSystem::Existing()) ui->RemoveEventSystem(*this);
}

void EventSystem::Describe(TypeInfo<EventSystem>&) {}
REGISTER_TYPE(EventSystem);
