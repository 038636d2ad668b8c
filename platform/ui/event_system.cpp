#include "platform/ui/event_system.h"

#include "platform/ui/ui_system.h"

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  results = UiSystem::Get().RaycastAll(eventData.position);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  return UiSystem::Get().RaycastAll(screenPoint);
}

void EventSystem::OnEnable() {
  UiSystem::Get().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveEventSystem(*this);
}

void EventSystem::Describe(TypeInfo<EventSystem>&) {}
REGISTER_TYPE(EventSystem);
