#pragma once
// Lets a scene event press a button as a player would.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Button;

// Presses a button from a scene event.
class ButtonInvoker : public Behaviour {
 public:
  Ref<::Button> Button;

  // Raises the button's click list, as a press would.
  void OnClickInvokeButtton();

  static void Describe(TypeInfo<ButtonInvoker>& t);
};
