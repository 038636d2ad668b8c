#pragma once
// The on-screen touch controls (joystick, buttons, look pad) of the touch-control package. The
// virtual axes and buttons read zero and not pressed while the rig is off or its canvas group
// does not take input.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class TouchControlRig : public Behaviour {
 public:
  TouchControlRig();

  // On, on an active object, and under canvas groups that are interactable.
  bool Live() const;

  static void Describe(TypeInfo<TouchControlRig>& t);
};
