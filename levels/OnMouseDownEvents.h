#pragma once
// A pointer press on this object's collider raises OnClick.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

class OnMouseDownEvents : public Behaviour {
 public:
  Event<> OnClick;

  void OnMouseDown() override;

  static void Describe(TypeInfo<OnMouseDownEvents>& t);
};
