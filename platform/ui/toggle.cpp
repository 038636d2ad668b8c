/*
 * Holds the switch's state and keeps its check mark in step. Clicks and both public setters go
 * through Set, which ignores an unchanged value.
 */
#include "platform/ui/toggle.h"

void Toggle::Set(bool value, bool notify) {
  if (m_isOn == value) return;
  m_isOn = value;
  // Done before the event, so listeners find the mark already matching the new state.
  ShowMark();
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.get()) mark->enabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  isOn(!m_isOn);
}

void Toggle::OnEnable() {
  // The isOn field can be filled in without Set, so the mark is matched to it here.
  ShowMark();
}

void Toggle::Describe(TypeInfo<Toggle>& t) {
  t.base<Selectable>()
      .field("isOn", &Toggle::m_isOn)
      .field("graphic", &Toggle::graphic)
      .event("onValueChanged", &Toggle::onValueChanged)
      .method<void(bool)>("isOn", &Toggle::isOn)
      .method<void(bool)>("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
REGISTER_TYPE(Toggle);
