#pragma once
// Axis-aligned box in world space, as colliders report their extent.
#include "platform/math/vector3.h"

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Bounds() = default;
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.f; }
  void size(const Vector3& s) { extents = s * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max);
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis.
  void Expand(float amount);
  // Borders count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(const Vector3& point) const;
};
