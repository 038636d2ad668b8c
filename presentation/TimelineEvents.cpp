/*
 * Runs the enter and leave steps of a cut-scene when its object is enabled and disabled. Entering
 * switches cameras, other characters, the manager's mode and the player's visibility in that
 * order, then fires the start event. Leaving shows the player before the manager ends the mode,
 * and fires the end event last. A missing manager or player skips only its own steps.
 */
#include "presentation/TimelineEvents.h"

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "presentation/TimelineHandler.h"
#include "presentation/TimelineManager.h"

namespace _Vantle {

void TimelineEvents::OnEnable() {
  if (GameObject* cameras = Cameras.get()) cameras->SetActive(true);
  SwitchOthers(true);
  if (TimelineManager* manager = Manager("OnEnable")) {
    manager->SkipButtonHandler(SkipAble);
    manager->isTimeLine(true);
  }
  // Hidden after isTimeLine(true), so a model parented under the player's object has been moved
  // out before that object goes off.
  if (!ActivePlayer) ShowPlayer(false);
  OnTimelineStart.Invoke();
}

void TimelineEvents::OnDisable() {
  if (GameObject* cameras = Cameras.get()) cameras->SetActive(false);
  SwitchOthers(false);
  if (!ActivePlayer) ShowPlayer(true);
  if (TimelineManager* manager = Manager("OnDisable")) {
    manager->SkipButtonHandler(false);
    manager->isTimeLine(false);
    // SkipCutscene sets this flag. It is cleared before OnTimelineEnd, so the listeners read false
    // even after a skip.
    manager->TimelineSkipped = false;
  }
  OnTimelineEnd.Invoke();
}

void TimelineEvents::SwitchOthers(bool timeline) {
  // A copy: switching a character may run hooks that change this list.
  const std::vector<Ref<TimelineHandler>> others = OtherCharacters;
  for (const Ref<TimelineHandler>& handler : others)
    if (handler) handler->IsTimeLine(timeline);
}

void TimelineEvents::ShowPlayer(bool show) {
  GameManager* gm = GameManager::Instance();
  Animator* player = gm ? gm->Player.get() : nullptr;
  if (!player) {
    // One flag covers both causes: once a missing GameManager is logged, a later unset Player is
    // not.
    if (!m_reportedNoPlayer)
      LogSetUpError("TimelineEvents", show ? "OnDisable" : "OnEnable",
                    gm ? "the GameManager's Player is not set" : "no GameManager");
    m_reportedNoPlayer = true;
    return;
  }
  player->gameObject().SetActive(show);
  // gm can't be null here, since a player was found through it.
  if (GameObject* body = gm->PlayerBody.get()) body->SetActive(show);
}

TimelineManager* TimelineEvents::Manager(const char* operation) {
  TimelineManager* manager = TimelineManager::Instance();
  if (!manager && !m_reportedNoManager) {
    m_reportedNoManager = true;
    LogSetUpError("TimelineEvents", operation,
                  "no TimelineManager; " + gameObject().name + " switches no cut-scene mode");
  }
  return manager;
}

void TimelineEvents::Describe(TypeInfo<TimelineEvents>& t) {
  t.field("SkipAble", &TimelineEvents::SkipAble)
      .field("Cameras", &TimelineEvents::Cameras)
      .field("OtherCharacters", &TimelineEvents::OtherCharacters)
      .event("OnTimelineStart", &TimelineEvents::OnTimelineStart)
      .event("OnTimelineEnd", &TimelineEvents::OnTimelineEnd)
      .field("ActivePlayer", &TimelineEvents::ActivePlayer);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TimelineEvents, TimelineEvents);
