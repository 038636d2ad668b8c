/*
 * Turns tagged colliders crossing a trigger volume into events. Entry and exit each walk
 * TriggerTags, and a match invokes the event list first and then the optional relay for that
 * direction. A matching exit also hides the button assigned on the same object. The two relay
 * slots can be filled or cleared at run time through the add and remove methods.
 */
#include "framework/TriggerEvents.h"

#include "framework/ButtonEventsAssign.h"
#include "platform/core.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"

namespace _Vantle {

void TriggerEvents::OnTriggerEnter(Collider& other) {
  // Every listed tag counts on its own: a tag listed twice raises twice.
  for (const std::string& tag : TriggerTags) {
    if (!CheckTags(other, tag)) continue;
    OnTriggerEnterEvent.Invoke();
    // The relay is read after the event list has run, so a listener that swaps or clears it takes
    // effect at once.
    if (ConditionalTriggerEvents* relay = OnEnterConditionalEvents.get()) relay->OnEvent();
  }
}

void TriggerEvents::OnTriggerExit(Collider& other) {
  for (const std::string& tag : TriggerTags) {
    // A collider that matches no tag raises nothing and leaves the button on the screen.
    if (!CheckTags(other, tag)) continue;
    OnTriggerExitEvent.Invoke();
    if (ConditionalTriggerEvents* relay = OnExitConditionalEvents.get()) relay->OnEvent();
    // Leaving the volume takes the assigned button off the screen; its job stays bound.
    if (auto* assign = GetComponent<ButtonEventsAssign>())
      if (::Button* button = assign->Button.get()) button->gameObject().SetActive(false);
  }
}

void TriggerEvents::AddOnEnterConditionalEvent(ConditionalTriggerEvents* events) {
  // There is one slot, not a list: a new relay replaces the earlier one, and passing null empties
  // it.
  OnEnterConditionalEvents = Ref<ConditionalTriggerEvents>(events);
}

void TriggerEvents::AddOnExitConditionalEvent(ConditionalTriggerEvents* events) {
  OnExitConditionalEvents = Ref<ConditionalTriggerEvents>(events);
}

void TriggerEvents::RemoveOnEnterConditionalEvent() {
  // Only the relay goes; OnTriggerEnterEvent is still raised on entry.
  OnEnterConditionalEvents = nullptr;
}

void TriggerEvents::RemoveOnExitConditionalEvent() {
  OnExitConditionalEvents = nullptr;
}

bool TriggerEvents::CheckTags(const Collider& other, const std::string& tag) const {
  // Tests the tag of the collider's own object; a tag on its parent is not looked at.
  return other.gameObject().CompareTag(tag);
}

void TriggerEvents::Describe(TypeInfo<TriggerEvents>& t) {
  // Dropper names this type as its base in its own Describe instead of listing these entries
  // again.
  t.field("TriggerTags", &TriggerEvents::TriggerTags)
      .field("OnEnterConditionalEvents", &TriggerEvents::OnEnterConditionalEvents)
      .field("OnExitConditionalEvents", &TriggerEvents::OnExitConditionalEvents)
      .event("OnTriggerEnterEvent", &TriggerEvents::OnTriggerEnterEvent)
      .event("OnTriggerExitEvent", &TriggerEvents::OnTriggerExitEvent)
      .method<void(ConditionalTriggerEvents*)>("AddOnEnterConditionalEvent",
                                               &TriggerEvents::AddOnEnterConditionalEvent)
      .method<void(ConditionalTriggerEvents*)>("AddOnExitConditionalEvent",
                                               &TriggerEvents::AddOnExitConditionalEvent)
      .method<void()>("RemoveOnEnterConditionalEvent",
                      &TriggerEvents::RemoveOnEnterConditionalEvent)
      .method<void()>("RemoveOnExitConditionalEvent", &TriggerEvents::RemoveOnExitConditionalEvent);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TriggerEvents, TriggerEvents);
