#include "platform/input/touch_control_rig.h"

#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"

TouchControlRig::TouchControlRig() {
  // Known from creation on, so a rig that is off still holds the controls at zero.
  if (InputSystem* input = InputSystem::Current()) input->AddRig(*this);
}

bool TouchControlRig::Live() const {
  return isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void TouchControlRig::Describe(TypeInfo<TouchControlRig>&) {}
REGISTER_TYPE(TouchControlRig);
