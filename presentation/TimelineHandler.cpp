/*
 * Moves a character's model between its handler and the scene root, and keeps the two together in
 * between. IsTimeLine does the switching and finds the manager on its first call. LateUpdate then
 * reads the manager's playing flag each frame to choose between following the model and resetting
 * it.
 */
#include "presentation/TimelineHandler.h"

#include "framework/SetUpError.h"
#include "framework/VantleMethods.h"
#include "platform/animation/animator.h"
#include "platform/core.h"
#include "presentation/TimelineManager.h"

void TimelineHandler::IsTimeLine(bool timeline) {
  if (!isInit) {
    m_TimelineManager = Ref<_Vantle::TimelineManager>(_Vantle::TimelineManager::Instance());
    // Set even when no manager was found, so the lookup is not repeated. It also opens LateUpdate,
    // which leaves the model alone until the first switch.
    isInit = true;
    if (!m_TimelineManager && !m_reportedNoManager) {
      m_reportedNoManager = true;
      _Vantle::LogSetUpError(
          "TimelineHandler", "IsTimeLine",
          "no TimelineManager; " + gameObject().name + " will not follow its model");
    }
  }
  Animator* character = m_Character.get();
  if (!character) return;
  Transform& model = character->transform();
  // A model already at the root fails this test and is taken back, even when timeline is true.
  if (timeline && model.parent()) {
    model.SetParent(nullptr, true);
    return;
  }
  TakeModelBack(model);
}

void TimelineHandler::TakeModelBack(Transform& model) {
  // Off and on again, so every component here restarts with the model back in place.
  gameObject().SetActive(false);
  model.SetParent(&transform(), true);
  model.SetAsFirstSibling();
  gameObject().SetActive(true);
}

void TimelineHandler::LateUpdate() {
  Animator* character = m_Character.get();
  if (!isInit || !character) return;
  const _Vantle::TimelineManager* manager = m_TimelineManager.get();
  if (!manager) return;  // reported when the handler was first switched
  Transform& model = character->transform();
  const bool playing = manager->IsTimelinePlaying();
  if (playing) _Vantle::_VantleMethods::Align(&transform(), &model);
  // Reached with the mode off and the model still outside the handler. Only the y component of the
  // rotation is zeroed; x, z and w are kept.
  if (model.parent() != &transform() && !playing) {
    model.localPosition(Vector3::zero());
    const Quaternion q = model.localRotation();
    model.localRotation(Quaternion(q.x, 0.f, q.z, q.w));
  }
}

void TimelineHandler::Describe(TypeInfo<TimelineHandler>& t) {
  t.field("m_Character", &TimelineHandler::m_Character)
      .field("isInit", &TimelineHandler::isInit)
      .method<void(bool)>("IsTimeLine", &TimelineHandler::IsTimeLine);
}

REGISTER_TYPE(TimelineHandler);
