/*
 * Turns the enabling and disabling of its object into a pair of events. The cameras are switched
 * before each event, so listeners find them in their new state; without cameras the events still
 * fire.
 */
#include "presentation/IntroEvents.h"

#include "platform/core.h"

namespace _Vantle {

void IntroEvents::OnEnable() {
  if (GameObject* cameras = Cameras.get()) cameras->SetActive(true);
  OnTimelineStart.Invoke();
}

void IntroEvents::OnDisable() {
  if (GameObject* cameras = Cameras.get()) cameras->SetActive(false);
  OnTimelineEnd.Invoke();
}

void IntroEvents::Describe(TypeInfo<IntroEvents>& t) {
  t.field("Cameras", &IntroEvents::Cameras)
      .event("OnTimelineStart", &IntroEvents::OnTimelineStart)
      .event("OnTimelineEnd", &IntroEvents::OnTimelineEnd);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::IntroEvents, IntroEvents);
