/*
 * Captures one chosen DragObject and holds it at DropPos. A press on the object makes it the
 * target; when it enters the zone, DropObject locks it and parents it, and Update eases it into
 * place. ResetVal releases it again. Reached tells whether the zone is holding, and dragger tells
 * what.
 */
#include "levels/Dropper.h"

#include <algorithm>

#include "framework/SetUpError.h"
#include "levels/DragObject.h"
#include "platform/core.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"

void Dropper::OnTriggerEnter(Collider& other) {
  // The tagged events of the base come first and do not depend on whether the object is then
  // captured.
  TriggerEvents::OnTriggerEnter(other);
  // No tag is needed for the drop itself, only being the target.
  if (!target || target.get() != &other.gameObject()) return;
  if (auto* dragObject = other.gameObject().GetComponent<DragObject>())
    DropObject(dragObject);
  else
    _Vantle::LogSetUpError("Dropper", "OnTriggerEnter", "the target has no DragObject");
}

void Dropper::OnTriggerExit(Collider& other) {
  TriggerEvents::OnTriggerExit(other);
}

void Dropper::Start() {
  collider = GetComponent<Collider>();
}

void Dropper::Update() {
  DragObject* held = dragger.get();
  // ResetVal leaves dragger set, so it is Reached that ends the pull.
  if (!Reached || !held || !DropPos) return;
  // With LerpTime 5 and a frame of 0.02 s, a tenth of the remaining gap is closed.
  const float share = std::clamp(LerpTime * Time::deltaTime(), 0.f, 1.f);
  Transform& t = held->transform();
  t.position(Vector3::Lerp(t.position(), DropPos->position(), share));
  t.rotation(Quaternion::Slerp(t.rotation(), DropPos->rotation(), share));
}

void Dropper::DropObject(DragObject* dragObject) {
  // Checked before anything changes, so a refused drop leaves the object and the zone as they
  // were.
  if (!dragObject || !DropPos) {
    _Vantle::LogSetUpError("Dropper", "DropObject", dragObject ? "no DropPos" : "no object given");
    return;
  }
  dragger = dragObject;
  // Turns the object's own collider off as well; ResetVal makes the same calls with the opposite
  // values.
  dragObject->ReachedDestination(true);
  dragObject->enabled(false);
  dragObject->transform().SetParent(DropPos.get());
  Reached = true;
  // With its collider off, the zone catches nothing more until ResetVal turns it on again.
  if (collider) collider->enabled(false);
  // Raised last, so listeners find the object already parented and Reached true.
  OnDrop.Invoke();
}

void Dropper::ResetVal() {
  DragObject* held = dragger.get();
  if (!held) {
    _Vantle::LogSetUpError("Dropper", "ResetVal", "the zone holds no object");
    return;
  }
  // With IsReached false and the component enabled again, DragObject's Update eases the object
  // back home.
  held->ReachedDestination(false);
  held->enabled(true);
  held->transform().SetParent(nullptr);
  Reached = false;
  // Still inside the zone, the object would be taken straight back as its collider returns;
  // the next press makes it the target again.
  target = nullptr;
  if (collider) collider->enabled(true);
}

void Dropper::Describe(TypeInfo<Dropper>& t) {
  t.base<_Vantle::TriggerEvents>()
      .field("DropPos", &Dropper::DropPos)
      .field("LerpTime", &Dropper::LerpTime)
      .field("target", &Dropper::target)
      .field("Reached", &Dropper::Reached)
      .event("OnDrop", &Dropper::OnDrop)
      .method<void(GameObject*)>("SetTarget", &Dropper::SetTarget)
      .method<void()>("ResetVal", &Dropper::ResetVal);
}

REGISTER_TYPE(Dropper);
