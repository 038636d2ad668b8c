/*
 * Casts one ray down per probe offset and eases the body's height toward the average of what the
 * rays find, optionally tilting it toward their mean normal. It is a query that also writes: a
 * call that finds ground advances the easing by one frame's delta time, so a second call in the
 * same frame moves the body further.
 */
#include "characters/Grounder.h"

#include "framework/VantleMethods.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ik/debug_lines.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"

namespace _Vantle {

bool Grounder::Grounded(Transform* m_Transform, float m_GroundCheckDistance,
                        float m_GroundCheckDistanceOffset, LayerMask GroundMask,
                        CharacterController* /*m_CharacterController*/) const {
  if (!m_Transform) return false;
  const Vector3 p = m_Transform->position();
  const Quaternion rotation = m_Transform->rotation();
  // Origins are raised by the check distance, so a ray reaches only the offset distance below its
  // probe point: with 0.2 and 0.1 it is 0.3 long, starts 0.2 above and ends 0.1 below.
  const float length = m_GroundCheckDistance + m_GroundCheckDistanceOffset;

  // The current height is one sample of its own, so every miss pulls toward staying put.
  float heightSum = p.y;
  Vector3 normalSum;
  bool anyHit = false;
  for (const Vector3& offset : GroundCheckOffset) {
    const Vector3 origin = p + Vector3(0, m_GroundCheckDistance, 0) + rotation * offset;
    RaycastHit hit;
    if (Physics::Raycast(origin, Vector3::down(), hit, length, GroundMask,
                         QueryTriggerInteraction::Ignore)) {
      heightSum += hit.point.y;
      normalSum += hit.normal;
      anyHit = true;
      if (Debuging) DebugDraw::Line(origin, hit.point, Color::green());
    } else {
      heightSum += p.y;
      if (Debuging) DebugDraw::Ray(origin, Vector3::down() * length, Color::red());
    }
  }
  // With no hit, or no probe points at all, the transform stays untouched. Past this line the
  // probe count is at least one, so the division by it below is defined.
  if (!anyHit) return false;

  const float dt = Time::deltaTime();
  // With the body at height 1 and four probes, two hitting at 0.8 and two missing, this gives (1 +
  // 1.6 + 2) / 5 = 0.92.
  const float target = heightSum / static_cast<float>(GroundCheckOffset.size() + 1);
  m_Transform->position(Vector3(p.x, _VantleMethods::Damp(p.y, target, PositionSpeed, dt), p.z));

  if (HandleRotation) {
    // Misses add nothing to the sum but count in the divisor, which shortens the mean without
    // changing its direction.
    const Vector3 meanNormal = normalSum / static_cast<float>(GroundCheckOffset.size());
    const Quaternion current = m_Transform->rotation();
    const Quaternion wanted = Quaternion::FromToRotation(m_Transform->up(), meanNormal) * current;
    m_Transform->rotation(Quaternion::Slerp(current, wanted, dt * RotationSpeed));
  }
  return true;
}

void Grounder::Describe(TypeInfo<Grounder>& t) {
  t.field("HandleRotation", &Grounder::HandleRotation)
      .field("PositionSpeed", &Grounder::PositionSpeed)
      .field("RotationSpeed", &Grounder::RotationSpeed)
      .field("GroundCheckOffset", &Grounder::GroundCheckOffset)
      .field("Debuging", &Grounder::Debuging);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::Grounder, Grounder);
