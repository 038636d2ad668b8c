#pragma once
// Routes pointer input to the UI: hit tests at a screen point and keeps the selected object
// (the control last pressed; set before its click is delivered).
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ui/pointer_event.h"

class EventSystem : public Behaviour {
 public:
  // The first enabled event system, or null.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return m_selected.get(); }
  void SetSelectedGameObject(GameObject* go) { m_selected = go; }

  // Every UI element under the event's position, top-most first: higher canvas sorting order
  // first, then what is drawn later (later siblings, children over parents). Only active,
  // enabled graphics with raycastTarget, under groups that block raycasts, on enabled canvases,
  // inside every RectMask2D above them, and only for points on the screen.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<EventSystem>& t);

 private:
  Ref<GameObject> m_selected;
};
