/*
 * Does all its work once, in Awake; nothing here hides the object again.
 */
#pragma once
// Shows Environment when created.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class EnvironmentLoader : public Behaviour {
 public:
  Ref<GameObject> Environment;

  void Awake() override;

  static void Describe(TypeInfo<EnvironmentLoader>& t);
};
