/*
 * Lets the player press and drag an object, and eases it home while it is neither pressed nor
 * placed. Start records the home position and waits for the camera. A press fixes the depth and
 * the grab offset, each drag event places the object by them, and release hands it back to Update.
 * IsReached, which a drop zone sets through ReachedDestination, blocks both the drag and the
 * return.
 */
#include "levels/DragObject.h"

#include <algorithm>

#include "framework/SetUpError.h"
#include "levels/Dropper.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/rendering/camera.h"
#include "presentation/CameraManager.h"

void DragObject::Start() {
  m_Transform = transform().position();
  collider = GetComponent<Collider>();
  StartCoroutine(FindCamera());
}

Routine DragObject::FindCamera() {
  // The controller scene, with the camera, may come after the level.
  while (!_Vantle::CameraManager::Instance()) co_await NextFrame();
  CameraBrain* brain = _Vantle::CameraManager::Instance()->CameraBrain.get();
  camera = brain ? brain->GetComponent<Camera>() : nullptr;
}

void DragObject::Update() {
  if (IsReached || InUse) return;
  // Covers a share of the remaining gap each frame: a rate of 10 at 0.02 s moves 0.2 of the way.
  // The clamp keeps a long frame from overshooting home.
  transform().position(Vector3::Lerp(transform().position(), m_Transform,
                                     std::clamp(time * Time::deltaTime(), 0.f, 1.f)));
}

void DragObject::OnMouseDown() {
  // Runs before the checks below, so even a press that starts no drag makes this object the
  // target.
  if (Dropper* zone = DropZone.get())
    zone->target = &gameObject();
  else
    _Vantle::LogSetUpError("DragObject", "OnMouseDown", "no DropZone; it can never be dropped");
  if (IsReached) return;
  if (!camera) {
    if (!m_noCameraLogged) {
      m_noCameraLogged = true;
      _Vantle::LogSetUpError("DragObject", "OnMouseDown", "no camera yet; no drag");
    }
    return;
  }
  InUse = true;
  // Must come before PointerInWorld, which reads the depth stored here.
  screenSpace = camera->WorldToScreenPoint(transform().position());
  // Keeps the grabbed spot under the pointer; without it the object's origin would jump there on
  // the first drag.
  offset = transform().position() - PointerInWorld();
  OnDown.Invoke();
}

void DragObject::OnMouseDrag() {
  // Testing InUse keeps a press refused for want of a camera from becoming a drag once the camera
  // turns up.
  if (IsReached || !InUse || !camera) return;
  transform().position(PointerInWorld() + offset);
  OnDrag.Invoke();
}

void DragObject::OnMouseUp() {
  InUse = false;
}

void DragObject::ReachedDestination(bool status) {
  IsReached = status;
  if (collider) collider->enabled(!status);
}

// Uses camera unchecked, so callers test it first, as the press and drag handlers do.
Vector3 DragObject::PointerInWorld() const {
  const Vector3 pointer = Input::mousePosition();
  return camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, screenSpace.z));
}

void DragObject::Describe(TypeInfo<DragObject>& t) {
  t.field("Screen_Offset", &DragObject::Screen_Offset)
      .field("time", &DragObject::time)
      .field("DropZone", &DragObject::DropZone)
      .field("IsReached", &DragObject::IsReached)
      .field("InUse", &DragObject::InUse)
      .event("OnDrag", &DragObject::OnDrag)
      .event("OnDown", &DragObject::OnDown)
      .method<void(bool)>("ReachedDestination", &DragObject::ReachedDestination);
}

REGISTER_TYPE(DragObject);
