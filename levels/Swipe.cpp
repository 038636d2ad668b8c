/*
 * Each frame it reads the keys, casts the pointer ray and then follows a single touch through its
 * phases. Start has to run first, since it sets the pixel threshold and the camera. fp and lp
 * carry the touch from its first phase to its last, where TouchEnded compares them and Raise fires
 * the matching event.
 */
#include "levels/Swipe.h"

#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/rendering/camera.h"
#include "presentation/CameraManager.h"

void Swipe::Start() {
  // A screen 1080 pixels high gives a threshold of 162.
  dragDistance = static_cast<float>(Screen::height() * 15 / 100);
  _Vantle::CameraManager* cameras = _Vantle::CameraManager::Instance();
  CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr;
  camera = brain ? brain->GetComponent<Camera>() : nullptr;
  // Swipes and keys work without it; only the pointer ray needs it.
  if (!camera)
    Log::Warning("Swipe on " + gameObject().name + ": no camera brain camera; no pointer ray");
}

void Swipe::Update() {
  Keys();
  PointerRay();
  // With two or more fingers down no phase is handled, so fp and lp keep their last values.
  if (Input::touchCount() != 1) return;
  const Touch touch = Input::GetTouch(0);
  const Vector3 at(touch.position.x, touch.position.y, 0);
  switch (touch.phase) {
    case TouchPhase::Began:
      fp = lp = at;
      break;
    case TouchPhase::Moved:
      lp = at;
      break;
    case TouchPhase::Ended:
      lp = at;
      TouchEnded();
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      break;
  }
}

void Swipe::Keys() {
  // Keys ignore the enable flags.
  if (Input::GetKeyDown(KeyCode::Space)) UpSwipe_Event.Invoke();
  if (Input::GetKeyDown(KeyCode::KeypadEnter)) Down_Swipe_Event.Invoke();
  if (Input::GetKeyDown(KeyCode::LeftArrow)) Left_Swipe_Event.Invoke();
  if (Input::GetKeyDown(KeyCode::RightArrow)) Right_Swipe_Event.Invoke();
}

void Swipe::PointerRay() {
  if (!camera) return;
  RaycastHit hit;
  // A miss leaves the previous hit point and direction in place.
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, Mathf::Infinity,
                        Mask.value))
    return;
  DirectionFromCamera = hit.point;
  const Vector3 d = hit.point - transform().position();
  // A hit almost on this object's own position has no usable direction, so it gives the zero
  // vector.
  TouchPosition = d.magnitude() > 0.00001f ? d.normalized() : Vector3();
}

void Swipe::TouchEnded() {
  const float dx = std::fabs(lp.x - fp.x);
  const float dy = std::fabs(lp.y - fp.y);
  // Either axis alone can pass; with a threshold of 162, a move of exactly 162 is still a tap.
  if (!(dx > dragDistance || dy > dragDistance)) {
    Debug::Log("Tap");
    return;
  }
  // The longer axis decides and a tie counts as vertical: dx 300 with dy 150 is horizontal.
  if (dx > dy) {
    if (lp.x > fp.x)
      Raise("Right Swipe", Right_Swipe, Right_Swipe_Event);
    else
      Raise("Left Swipe", Left_Swipe, Left_Swipe_Event);
  } else if (lp.y > fp.y) {
    Raise("Up Swipe", Up_Swipe, UpSwipe_Event);
  } else {
    Raise("Down Swipe", Down_Swipe, Down_Swipe_Event);
  }
}

void Swipe::Raise(const char* line, bool allowed, Event<>& event) {
  Debug::Log(line);
  if (allowed) event.Invoke();
}

void Swipe::Describe(TypeInfo<Swipe>& t) {
  t.field("Mask", &Swipe::Mask)
      .field("Up_Swipe", &Swipe::Up_Swipe)
      .field("Down_Swipe", &Swipe::Down_Swipe)
      .field("Left_Swipe", &Swipe::Left_Swipe)
      .field("Right_Swipe", &Swipe::Right_Swipe)
      .event("UpSwipe_Event", &Swipe::UpSwipe_Event)
      .event("Down_Swipe_Event", &Swipe::Down_Swipe_Event)
      .event("Left_Swipe_Event", &Swipe::Left_Swipe_Event)
      .event("Right_Swipe_Event", &Swipe::Right_Swipe_Event);
}

REGISTER_TYPE(Swipe);
