#pragma once
// Meant to fit the camera to tablet screens; it only takes the virtual camera on its object.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class VirtualCamera;

class iPADChecker : public Behaviour {
 public:
  void Start() override;
  void checkDevice() {}

  static void Describe(TypeInfo<iPADChecker>& t);

 private:
  Ref<VirtualCamera> m_camera;
};
