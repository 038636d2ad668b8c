/*
 * Clicks that arrive while the button is inactive or not interactable are dropped, not kept.
 */
#include "platform/ui/button.h"

void Button::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Describe(TypeInfo<Button>& t) {
  t.base<Selectable>().event("onClick", &Button::onClick);
}
REGISTER_TYPE(Button);
