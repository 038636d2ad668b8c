#pragma once
// A light cut-scene root for intros: cameras and events, without cut-scene mode.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace _Vantle {

class IntroEvents : public Behaviour {
 public:
  Ref<GameObject> Cameras;
  Event<> OnTimelineStart;
  Event<> OnTimelineEnd;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<IntroEvents>& t);
};

}  // namespace _Vantle
