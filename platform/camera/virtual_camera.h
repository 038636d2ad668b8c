#pragma once
// A camera placement the brain can take: a priority, optional follow and look-at targets, a
// body offset and a lens. The brain shows the live one (highest priority, ties: the most
// recently activated) on the main camera.
#include <cstdint>

#include "platform/camera/camera_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

class VirtualCamera : public Behaviour {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  // In the follow target's frame: the camera stands at follow position + follow rotation x this.
  Vector3 followOffset;
  float fieldOfView = 60.f;

  // The pose this camera asks for now: with a follow target, at the target plus its turned
  // offset, looking at the look-at target if there is one, else turned as the follow target;
  // with no follow target, its own position, aimed at the look-at target when there is one.
  CameraState State() const;
  // Computes the pose and moves this camera's own transform to it.
  CameraState UpdateState();

  // On and on an active object: the brain may pick it.
  bool IsLive() const { return isActiveAndEnabled(); }
  // Order of the last activation, for ties in priority (larger is later).
  std::uint64_t activationOrder() const { return m_activation; }

  void OnEnable() override;
  void OnDisable() override;

  void SetPriority(int value) { priority = value; }
  static void Describe(TypeInfo<VirtualCamera>& t);

 private:
  friend class CameraSystem;
  std::uint64_t m_activation = 0;
};
