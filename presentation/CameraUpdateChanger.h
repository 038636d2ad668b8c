#pragma once
// Switches when the camera brain updates, on a scene event.
#include "platform/camera/camera_brain.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// Sets the camera brain's update method from a designer value when a scene event asks.
class CameraUpdateChanger : public Behaviour {
 public:
  CameraBrain::UpdateMethod m_UpdateMethod = CameraBrain::UpdateMethod::SmartUpdate;

  void ChangeCameraUpdateMode();

  static void Describe(TypeInfo<CameraUpdateChanger>& t);
};
