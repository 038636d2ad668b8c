/*
 * Gives controls their shared interactable test, selection and rect transform. The interactable
 * test reads the control's own flag first and asks the canvas groups only when that is set.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_rect.h"

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::Select() {
  // Without a current event system the call does nothing.
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

RectTransform& Selectable::rectTransform() {
  return EnsureRectTransform(*this);
}

void Selectable::Awake() {
  rectTransform();
}

void Selectable::Describe(TypeInfo<Selectable>& t) {
  t.field("interactable", &Selectable::interactable)
      .method<void(bool)>("interactable", &Selectable::SetInteractable)
      .method<void()>("Select", &Selectable::Select);
}
REGISTER_TYPE(Selectable);
