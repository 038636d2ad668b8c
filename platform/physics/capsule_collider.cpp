/*
 * Builds the world-space capsule, a segment and a radius, from the local settings and the current
 * transform each time it is asked.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

PhysicsShape CapsuleCollider::WorldShape() const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    // The flag is never cleared, so a bad direction is logged once per collider and not at each
    // call.
    if (!m_reportedDirection) {
      Log::Error("CapsuleCollider on '" + gameObject().name + "' has direction " +
                 std::to_string(direction) + "; it must be 0, 1 or 2 (Y is used)");
      m_reportedDirection = true;
    }
    axis = 1;
  }
  const Transform& t = transform();
  const Vector3 ls = t.lossyScale();
  const float s[3] = {std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)};
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::fabs(radius) * across;
  // Never below r: radius 0.5 and height 0.6 at scale 1 give max(0.3, 0.5) = 0.5, so the offset is
  // 0 and both ends meet in a sphere.
  const float halfLength = std::max(std::fabs(height) * along * 0.5f, r);
  Vector3 axes[3];
  PhysicsShape::RotatedAxes(t.rotation(), axes);
  const Vector3 offset = axes[axis] * (halfLength - r);
  const Vector3 c = center == Vector3::zero() ? t.position() : t.TransformPoint(center);
  return PhysicsShape::Capsule(c - offset, c + offset, r);
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
  t.base<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
REGISTER_TYPE(CapsuleCollider);
