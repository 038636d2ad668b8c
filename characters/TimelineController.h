#pragma once
// One playable cut-scene. Only the call a caught guard makes exists so far: Play logs itself.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

class TimelineController : public Behaviour {
 public:
  void Play();

  static void Describe(TypeInfo<TimelineController>& t);
};

}  // namespace _Vantle
