#pragma once
// Base of the controls a player operates (buttons, toggles, sliders).
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class RectTransform;

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  void SetInteractable(bool value) { interactable = value; }
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  // Makes it the event system's selected object.
  void Select();
  RectTransform& rectTransform();

  void Awake() override;

  static void Describe(TypeInfo<Selectable>& t);

 protected:
  Selectable() = default;
};
