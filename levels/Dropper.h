#pragma once
// A drop zone for drag objects: the object pressed last is its target, and when that object's
// collider enters, the zone takes it over (no more dragging, parented to the drop pose, settling
// there) and raises OnDrop. ResetVal puts the object back into play.
#include "framework/TriggerEvents.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Collider;
class DragObject;
class Transform;

class Dropper : public _Vantle::TriggerEvents {
 public:
  Ref<Transform> DropPos;
  float LerpTime = 10;     // settle rate per second
  Ref<GameObject> target;  // the only object accepted now
  bool Reached = false;    // holding a dropped object
  // Run-time.
  Ref<Collider> collider;
  Ref<DragObject> dragger;
  Event<> OnDrop;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Start() override;
  void Update() override;
  virtual void DropObject(DragObject* dragObject);
  // Back to empty; the object returns to play and springs home, no longer the target.
  virtual void ResetVal();
  void SetTarget(GameObject* obj) { target = obj; }

  static void Describe(TypeInfo<Dropper>& t);
};
