#pragma once
// Small stateless helpers for facing, aligning and choosing values.
#include <type_traits>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace _Vantle {

// Small stateless helpers shared by the game.
struct _VantleMethods {
  template <class T>
  static T BoolCondition(bool Condition, T p, T n) {
    return Condition ? p : n;
  }

  // Turns t about the vertical axis to face target; a target with no heading (straight above or
  // below, or at t itself) leaves t as it is.
  static void LookAt(const Vector3& target, Transform* t);
  // The same, eased by 1 - e^(-dt * Smoothness) each call.
  static void LookAt(const Vector3& target, Transform* t, float Smoothness);
  // target takes the world position and rotation of AlighTo.
  static void Align(Transform* target, const Transform* AlighTo);
  static float Damp(float source, float target, float speed, float dt);
  static Vector3 Damp(const Vector3& source, const Vector3& target, float speed, float dt);
  // Nearest element by straight-line distance; ties keep the earliest, empty gives none.
  static Transform* GetClosestTranfrom(const std::vector<Transform*>& obj, const Transform* from);
  static Transform* GetClosestTranfrom(const std::vector<Transform*>& obj, const Vector3& from);
  // Over colliders (or any components): the transform of the nearest one's object.
  template <class C>
  requires(std::is_base_of_v<Component, C> &&
           !std::is_base_of_v<Transform,
                              C>) static Transform* GetClosestTranfrom(const std::vector<C*>& obj,
                                                                       const Transform* from) {
    if (!from) return nullptr;
    std::vector<Transform*> transforms;
    for (C* c : obj) transforms.push_back(c && c->IsAlive() ? &c->transform() : nullptr);
    return GetClosestTranfrom(transforms, from->position());
  }
};

}  // namespace _Vantle
