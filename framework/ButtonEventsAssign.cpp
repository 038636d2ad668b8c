/*
 * Keeps a one-press job on a button's click list. The assign methods show the button and add the
 * private Events handler; a press then raises OnButtonClick, passes the call to the optional
 * relay, and finally clears and hides the button. Assigning and cancelling go through
 * ResolveButton, which may fill Button from the UI, while RemoveCustomEvent and Events work with
 * whatever Button holds by then.
 */
#include "framework/ButtonEventsAssign.h"

#include <string>

#include "levels/UIManager.h"
#include "platform/core.h"
#include "platform/ui/button.h"

namespace _Vantle {

namespace {

void Show(::Button& button, bool visible) {
  button.gameObject().SetActive(visible);
}

}  // namespace

::Button* ButtonEventsAssign::ResolveButton(const char* operation) {
  // The fallback is stored in Button, so a later RemoveCustomEvent or press acts on the same
  // button that was assigned.
  if (!Button) {
    UIManager* ui = UIManager::Instance();
    Button = ui ? ui->ActionButton : Ref<::Button>();
  }
  if (!Button)
    Log::Error(std::string("ButtonEventsAssign.") + operation +
               ": no Button and no action button on the gameplay UI");
  return Button.get();
}

void ButtonEventsAssign::AssignEvents() {
  ::Button* button = ResolveButton("AssignEvents");
  if (!button) return;
  Show(*button, true);
  // Clearing before adding lets a press reach this component alone; otherwise run-time listeners
  // from an earlier assignment would run as well.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(this, &ButtonEventsAssign::Events);
}

void ButtonEventsAssign::AssignCustomEvent() {
  ::Button* button = ResolveButton("AssignCustomEvent");
  if (!button) return;
  Show(*button, true);
  button->onClick.AddListener(this, &ButtonEventsAssign::Events);
}

void ButtonEventsAssign::CancelEvents() {
  ::Button* button = ResolveButton("CancelEvents");
  if (!button) return;
  Show(*button, false);
  button->onClick.RemoveAllListeners();
}

void ButtonEventsAssign::RemoveCustomEvent() {
  ::Button* button = Button.get();
  // There is no fallback to the action button here, since that could hide a button this component
  // was never assigned to.
  if (!button) {
    Log::Error("ButtonEventsAssign.RemoveCustomEvent: Button is not set");
    return;
  }
  Show(*button, false);
  button->onClick.RemoveListener(this, &ButtonEventsAssign::Events);
}

void ButtonEventsAssign::AddConditionalEvent(ConditionalTriggerEvents* events) {
  ConditionalEvents = Ref<ConditionalTriggerEvents>(events);
}

void ButtonEventsAssign::RemoveConditionalEvent() {
  ConditionalEvents = nullptr;
}

void ButtonEventsAssign::Events() {
  OnButtonClick.Invoke();
  // The relay is read after OnButtonClick has run, so a listener that swaps or clears
  // ConditionalEvents already affects this press.
  if (ConditionalTriggerEvents* relay = ConditionalEvents.get()) relay->OnEvent();
  // The lists above may have destroyed the button.
  if (::Button* button = Button.get()) {
    button->onClick.RemoveAllListeners();
    Show(*button, false);
  }
}

void ButtonEventsAssign::Describe(TypeInfo<ButtonEventsAssign>& t) {
  t.field("Button", &ButtonEventsAssign::Button)
      .field("ConditionalEvents", &ButtonEventsAssign::ConditionalEvents)
      .event("OnButtonClick", &ButtonEventsAssign::OnButtonClick)
      .method<void()>("AssignEvents", &ButtonEventsAssign::AssignEvents)
      .method<void()>("AssignCustomEvent", &ButtonEventsAssign::AssignCustomEvent)
      .method<void()>("CancelEvents", &ButtonEventsAssign::CancelEvents)
      .method<void()>("RemoveCustomEvent", &ButtonEventsAssign::RemoveCustomEvent)
      .method<void(ConditionalTriggerEvents*)>("AddConditionalEvent",
                                               &ButtonEventsAssign::AddConditionalEvent)
      .method<void()>("RemoveConditionalEvent", &ButtonEventsAssign::RemoveConditionalEvent);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ButtonEventsAssign, ButtonEventsAssign);
