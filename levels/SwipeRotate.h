#pragma once
// Dragging the pointer on this object's collider spins Object about its own down axis.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class SwipeRotate : public Behaviour {
 public:
  float rotationSpeed = 1;  // degrees per unit of "Mouse X"
  Ref<GameObject> Object;

  void OnMouseDrag() override;

  static void Describe(TypeInfo<SwipeRotate>& t);
};
