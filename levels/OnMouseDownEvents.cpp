/*
 * Passes the platform's mouse-down callback straight on to whatever listens to OnClick.
 */
#include "levels/OnMouseDownEvents.h"

#include "platform/core.h"

void OnMouseDownEvents::OnMouseDown() {
  OnClick.Invoke();
}

void OnMouseDownEvents::Describe(TypeInfo<OnMouseDownEvents>& t) {
  t.event("OnClick", &OnMouseDownEvents::OnClick);
}

REGISTER_TYPE(OnMouseDownEvents);
