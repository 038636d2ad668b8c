#pragma once
// Takes ObjectToFollow's world pose as its own local pose each frame.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Transform;

class FollowHead : public Behaviour {
 public:
  Ref<Transform> ObjectToFollow;

  void Update() override;

  static void Describe(TypeInfo<FollowHead>& t);
};
