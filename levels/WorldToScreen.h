#pragma once
// Places its (screen-space UI) object at the main camera's screen point of ObjectToFollow.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Transform;

class WorldToScreen : public Behaviour {
 public:
  Ref<Transform> ObjectToFollow;

  void Update() override;

  static void Describe(TypeInfo<WorldToScreen>& t);
};
