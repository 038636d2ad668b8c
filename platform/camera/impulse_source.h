#pragma once
// Raises camera-shake impulses. Each impulse is recorded (game time, velocity, where it came
// from); none moves the camera.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

struct CameraImpulse {
  double time = 0;
  Vector3 velocity;
  Vector3 position;
};

class ImpulseSource : public Behaviour {
 public:
  // The source's own setting, used by GenerateImpulse() and scaled by GenerateImpulseWithForce.
  Vector3 defaultVelocity{0.f, -1.f, 0.f};
  // Recorded with the settings only: how long the shake would last, seconds.
  float impulseDuration = 0.2f;

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(const Vector3& velocity);
  void GenerateImpulseWithForce(float force) { GenerateImpulse(defaultVelocity * force); }

  const std::vector<CameraImpulse>& impulses() const { return m_impulses; }

  static void Describe(TypeInfo<ImpulseSource>& t);

 private:
  std::vector<CameraImpulse> m_impulses;
};
