#pragma once
// Swipe and tap detection for level scripts: one finger's swipe past 15% of the screen height
// raises the event list of its direction (when allowed); the arrow keys, space and keypad enter
// raise them too. Also keeps where the pointer ray meets the level.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask.h"

class Camera;

class Swipe : public Behaviour {
 public:
  LayerMask Mask;
  Vector3 fp;                   // where the touch began (screen, depth 0)
  Vector3 lp;                   // where it is or ended
  float dragDistance = 0;       // pixels; set at start
  Ref<Camera> camera;           // the camera brain's, set at start
  Vector3 TouchPosition;        // direction from this object to the pointer ray's hit
  Vector3 DirectionFromCamera;  // the pointer ray's hit point
  bool Up_Swipe = false;
  bool Down_Swipe = false;
  bool Left_Swipe = false;
  bool Right_Swipe = false;
  Event<> UpSwipe_Event;
  Event<> Down_Swipe_Event;
  Event<> Left_Swipe_Event;
  Event<> Right_Swipe_Event;

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<Swipe>& t);

 private:
  void Keys();
  void PointerRay();
  void TouchEnded();
  void Raise(const char* line, bool allowed, Event<>& event);
};
