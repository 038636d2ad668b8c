#pragma once
// Ray: an origin and a unit direction, as ray casts and cameras take it.
#include "platform/math/vector3.h"

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
