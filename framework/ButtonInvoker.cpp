/*
 * Passes a call on to the click list of the assigned button, so its listeners run without pointer
 * input; an unset button is only logged.
 */
#include "framework/ButtonInvoker.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"

void ButtonInvoker::OnClickInvokeButtton() {
  if (!Button) {
    Log::Error("ButtonInvoker.OnClickInvokeButtton: Button is not set");
    return;
  }
  Button->onClick.Invoke();
}

void ButtonInvoker::Describe(TypeInfo<ButtonInvoker>& t) {
  t.field("Button", &ButtonInvoker::Button)
      .method<void()>("OnClickInvokeButtton", &ButtonInvoker::OnClickInvokeButtton);
}

REGISTER_TYPE(ButtonInvoker);
