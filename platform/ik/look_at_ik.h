#pragma once
// Head and body look-at. A stand-in for the IK package: it keeps what game code sets (weights
// and where to look) for tests and tools to read back, and moves no bone.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class LookAtIK : public Behaviour {
 public:
  float weight = 1;  // the whole solver's weight, 0..1
  float bodyWeight = 0.5f;
  float headWeight = 1;
  float eyesWeight = 0;
  float clampWeight = 0.5f;  // 0: free look, 1: no turn away from the forward
  Ref<Transform> target;     // followed when set
  Vector3 position;          // the look point when no target is set

  void SetTarget(Transform* t) { target = Ref<Transform>(t); }
  void SetTarget(const Vector3& point) {
    target = nullptr;
    position = point;
  }
  // Where the head would look now.
  Vector3 LookPosition() const;

  static void Describe(TypeInfo<LookAtIK>& t);
};
