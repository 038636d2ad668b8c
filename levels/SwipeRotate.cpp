/*
 * Turns Object by the horizontal mouse axis on each drag callback; while no Object is set,
 * dragging does nothing.
 */
#include "levels/SwipeRotate.h"

#include "platform/core.h"
#include "platform/input/input.h"

void SwipeRotate::OnMouseDrag() {
  if (!Object) return;
  Object->transform().Rotate(Vector3::down() * (Input::GetAxis("Mouse X") * rotationSpeed));
}

void SwipeRotate::Describe(TypeInfo<SwipeRotate>& t) {
  t.field("rotationSpeed", &SwipeRotate::rotationSpeed).field("Object", &SwipeRotate::Object);
}

REGISTER_TYPE(SwipeRotate);
