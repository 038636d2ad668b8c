#pragma once
// Frees a character's model for the length of a cut-scene and takes it back afterwards.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Animator;

namespace _Vantle {
class TimelineManager;
}

// Sits on the player (and on characters that cut-scenes move). While cut-scene mode is on the
// model stands free at the scene root so the timeline can move it, and the handler follows it;
// when the mode ends the model goes back under the handler.
class TimelineHandler : public Behaviour {
 public:
  Ref<Animator> m_Character;
  Ref<_Vantle::TimelineManager> m_TimelineManager;
  bool isInit = false;

  // True frees a model that has a parent; otherwise the model is taken back as the first child,
  // the handler's object going off and on again around it.
  void IsTimeLine(bool timeline);
  // The follow step, after every component's per-frame call.
  void LateUpdate() override;

  static void Describe(TypeInfo<TimelineHandler>& t);

 private:
  void TakeModelBack(Transform& model);

  bool m_reportedNoManager = false;
};
