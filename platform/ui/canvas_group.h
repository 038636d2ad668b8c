#pragma once
// Opacity and input switches for everything below an object. Groups multiply down the
// hierarchy (alpha multiplies, the flags must all be on) until a group that ignores its parents.
// A disabled group has no effect.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Clamped to 0..1 (NaN reads as 0), also when content set it out of range.
  float alpha() const;
  void alpha(float value) { m_alpha = value; }
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  // The values that act on `go`: its own groups and those above it.
  static float AlphaAt(const GameObject& go);
  static bool InteractableAt(const GameObject& go);
  static bool BlocksRaycastsAt(const GameObject& go);

  static void Describe(TypeInfo<CanvasGroup>& t);

 private:
  float m_alpha = 1.f;
};
