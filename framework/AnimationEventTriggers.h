#pragma once
// Lets animation events raise designer-wired event lists by name.
#include <string>
#include <vector>

#include "framework/AnimationEvents.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

// A table from animation-event names to event lists, in designer order.
class AnimationEventTriggers : public Behaviour {
 public:
  std::vector<AnimationEvents> AnimationCallBacks;

  // Raises the list of the first row named `str` (exact); later rows of that name never run.
  void EventTrigger(std::string str);

  static void Describe(TypeInfo<AnimationEventTriggers>& t);
};

}  // namespace _Vantle
