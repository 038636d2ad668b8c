/*
 * Works on a box stored as centre and half size, deriving the corners when needed. Both
 * Encapsulate forms merge corners and go back through SetMinMax.
 */
#include "platform/physics/bounds.h"

#include <algorithm>

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  // Min 2 and max 6 give extents 2 and centre 4.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
  // Half goes to each side: amount 2 moves each face out by 1.
  extents += Vector3::one() * (amount * 0.5f);
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min();
  Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  Vector3 lo = min();
  Vector3 hi = max();
  // A point inside comes back unchanged. std::clamp needs lo <= hi, so extents must not be
  // negative.
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}
