#include "characters/TimelineController.h"

#include "platform/core/log.h"

namespace _Vantle {

void TimelineController::Play() {
  // A caught guard asks every frame; only the first request starts the cut-scene.
  if (m_playing) return;
  m_playing = true;
  Debug::Log("TimelineController: Play");
}

void TimelineController::Describe(TypeInfo<TimelineController>& t) {
  t.method<void()>("Play", &TimelineController::Play);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TimelineController, TimelineController);
