#pragma once
// Pointer presses on colliders: the first mouse button (or the first touch) going down casts a ray
// from the main camera through the pointer; the nearest collider hit is pressed, and its object's
// behaviours get OnMouseDown, then OnMouseDrag each frame while held, then OnMouseUp on release
// wherever the pointer is by then.
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class Collider;

class ColliderPointer {
 public:
  // Once a frame, right after the input is sampled.
  void Update(bool down, bool held, const Vector3& screenPosition);
  Collider* pressed() const { return m_pressed.get(); }

 private:
  Ref<Collider> m_pressed;
};
