#pragma once
// A world object the player drags with a finger in the plane of the screen; let go, it springs
// back home. A press makes it the target of its drop zone.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/math/vector3.h"

class Camera;
class Collider;
class Dropper;

class DragObject : public Behaviour {
 public:
  Vector3 Screen_Offset;  // kept for the designers; not read
  float time = 10;        // spring-back rate per second
  Ref<Dropper> DropZone;
  // Run-time.
  Vector3 screenSpace;  // the press's screen point; its depth holds for the whole drag
  Vector3 offset;       // position minus the pointer's world point at the press
  Vector3 m_Transform;  // home, in world space
  Ref<Camera> camera;
  Ref<Collider> collider;
  bool IsReached = false;  // sits in its zone: no drag, no spring-back
  bool InUse = false;      // pressed
  Event<> OnDrag;
  Event<> OnDown;

  void OnEnable() override {}
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  // In its zone (true: collider off) or back in play (false: collider on).
  virtual void ReachedDestination(bool status);

  static void Describe(TypeInfo<DragObject>& t);

 private:
  Routine FindCamera();
  // The pointer's world point at the press's depth.
  Vector3 PointerInWorld() const;
  bool m_noCameraLogged = false;
};
