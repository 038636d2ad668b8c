#pragma once
// A push button: a click on it, while it is active and interactable, raises onClick.
#include "platform/core/event.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;

  static void Describe(TypeInfo<Button>& t);
};
