/*
 * Helpers for turning, easing, aligning and picking transforms. The eased LookAt and both Damp
 * overloads share one factor, so their pace does not depend on the frame rate. The closest search
 * from a transform forwards to the one from a point.
 */
#include "framework/VantleMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"

namespace _Vantle {

namespace {
// The share of the remaining gap to cover in dt: speed 10 over 0.1 s gives 1 - e^-1, about 0.63.
// Two steps of 0.05 s cover the same, which a plain speed * dt would not. With a positive dt, a
// negative speed clamps to 0 and nothing moves.
float DampFactor(float speed, float dt) {
  return std::clamp(1.f - std::exp(-speed * dt), 0.f, 1.f);
}

}  // namespace

void _VantleMethods::LookAt(const Vector3& target, Transform* t) {
  if (!t) return;
  t->rotation(Quaternion::LookRotationYaw(t->position(), target, t->rotation()));
}

void _VantleMethods::LookAt(const Vector3& target, Transform* t, float Smoothness) {
  if (!t) return;
  Quaternion heading = Quaternion::LookRotationYaw(t->position(), target, t->rotation());
  t->rotation(Quaternion::Slerp(t->rotation(), heading, DampFactor(Smoothness, Time::deltaTime())));
}

void _VantleMethods::Align(Transform* target, const Transform* AlighTo) {
  if (!target || !AlighTo) {
    Log::Error("_VantleMethods.Align: a transform is missing");
    return;
  }
  target->SetPositionAndRotation(AlighTo->position(), AlighTo->rotation());
}

float _VantleMethods::Damp(float source, float target, float speed, float dt) {
  return source + (target - source) * DampFactor(speed, dt);
}

Vector3 _VantleMethods::Damp(const Vector3& source, const Vector3& target, float speed, float dt) {
  return source + (target - source) * DampFactor(speed, dt);
}

Transform* _VantleMethods::GetClosestTranfrom(const std::vector<Transform*>& obj,
                                              const Transform* from) {
  return from ? GetClosestTranfrom(obj, from->position()) : nullptr;
}

Transform* _VantleMethods::GetClosestTranfrom(const std::vector<Transform*>& obj,
                                              const Vector3& from) {
  Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Transform* t : obj) {
    // Null entries must be tolerated here: the component overload puts null in the list for each
    // dead or missing component.
    if (!t || !t->IsAlive()) continue;
    float d = Vector3::Distance(t->position(), from);
    // Strictly less, so with distances 5, 3, 3 the second element is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = t;
    }
  }
  return best;
}

}  // namespace _Vantle
