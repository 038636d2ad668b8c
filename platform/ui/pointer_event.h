#pragma once
// What the event system hands around for a pointer: the event, raycast hits, click handlers.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class EventSystem;
class Graphic;

// One UI element under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  // Draw order inside its canvas: higher is drawn later, on top.
  int depth = 0;
  Vector2 screenPosition;
  // Place in the hit list, 0 being the top-most.
  int index = 0;
};

class PointerEventData {
 public:
  explicit PointerEventData(EventSystem* eventSystem) : m_eventSystem(eventSystem) {}

  Vector2 position;
  Vector2 delta;
  int clickCount = 0;
  RaycastResult pointerCurrentRaycast;
  Ref<GameObject> pointerPress;

  EventSystem* eventSystem() const { return m_eventSystem; }

 private:
  EventSystem* m_eventSystem;
};

// A component that takes clicks (buttons, toggles, game widgets).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
