#pragma once
// Aims a virtual camera at the player's model.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

// Points the virtual camera on this object at the player's model once the game manager exists.
class CameraTargetSetPlayer : public Behaviour {
 public:
  bool SetFollow = true;
  bool SetLookAt = true;

  void OnEnable() override;

  static void Describe(TypeInfo<CameraTargetSetPlayer>& t);

 private:
  Routine OnEnableRoutine();
};
