#pragma once
// A showcase character: the horizontal input axis turns it, its animator's triggers are fired
// from UI buttons, and the camera can follow it at an offset.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

class Animator;
class Camera;

class Men : public Behaviour {
 public:
  Ref<Animator> animator;
  Ref<Camera> mainCamera;
  Vector3 offset;
  bool follow = false;
  float rotationSpeed = 100;  // degrees per second at full axis

  void Update() override;
  void SetTrigger(std::string animeName);

  static void Describe(TypeInfo<Men>& t);

 private:
  bool m_missingLogged = false;
};
