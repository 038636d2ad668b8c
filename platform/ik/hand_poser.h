#pragma once
// Hand pose stand-in: copies the pose of `poseRoot` onto a hand in the real package; here it
// only keeps what is set.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

class HandPoser : public Behaviour {
 public:
  float weight = 1;
  Ref<Transform> poseRoot;  // none: the hand keeps its animated pose

  static void Describe(TypeInfo<HandPoser>& t);
};
