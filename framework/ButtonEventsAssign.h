#pragma once
// Gives a button, by default the HUD's action button, the event list a press raises.
#include "framework/ConditionalTriggerEvents.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Button;

namespace _Vantle {

// Binds a button (by default the HUD's shared action button) to an event list for one press.
class ButtonEventsAssign : public Behaviour {
 public:
  // When unset, the gameplay UI's action button is taken and kept on first use.
  Ref<::Button> Button;
  Event<> OnButtonClick;
  Ref<ConditionalTriggerEvents> ConditionalEvents;

  // The button does this component's job alone: its run-time listeners are replaced.
  void AssignEvents();
  // This component's job beside the button's other listeners.
  void AssignCustomEvent();
  void CancelEvents();
  // Hides `Button` as set and takes out only this component's listener.
  void RemoveCustomEvent();
  void AddConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveConditionalEvent();

  static void Describe(TypeInfo<ButtonEventsAssign>& t);

 private:
  // The click listener: one press runs the job once and ends the assignment.
  void Events();
  // `Button`, or the action button of the gameplay UI (kept); null with a log line.
  ::Button* ResolveButton(const char* operation);
};

}  // namespace _Vantle
