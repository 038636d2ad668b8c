#pragma once
// Snaps its object onto a transform, or detaches it, from scene events.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class Transform;

namespace _Vantle {

class Align : public Behaviour {
 public:
  // The object takes t's world position and rotation.
  void AlignTransform(Transform* t);
  void UnParent();

  static void Describe(TypeInfo<Align>& t);
};

}  // namespace _Vantle
