#pragma once
// Where a camera stands, where it looks, and its lens.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.f;

  // Position lerped, rotation slerped, field of view lerped, by w in 0..1.
  static CameraState Blend(const CameraState& from, const CameraState& to, float w);
};
