#pragma once
// An on/off switch: a click flips isOn; onValueChanged is raised when the value changes.
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  // The check mark: enabled while the toggle is on.
  Ref<Graphic> graphic;

  bool isOn() const { return m_isOn; }
  void isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;

  static void Describe(TypeInfo<Toggle>& t);

 private:
  void Set(bool value, bool notify);
  void ShowMark();
  bool m_isOn = true;
};
