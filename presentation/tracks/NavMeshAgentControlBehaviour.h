#pragma once
// Clip data of a guard-target track: the spot the clip sends the guard to, and whether it did
// so during this play.
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/timeline/playable.h"

namespace _Vantle {

class NavMeshAgentControlBehaviour : public PlayableBehaviour {
 public:
  Ref<Transform> destination;
  bool destinationSet = false;

  void OnGraphStart(Playable&) override { destinationSet = false; }
};

}  // namespace _Vantle
