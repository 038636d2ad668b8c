#pragma once
// Clicks as a player makes them, for tests and the autoplay. A click reaches a control only
// when it is active, enabled, interactable, under interactable groups that block raycasts, on
// an enabled canvas and not covered by a raycast-blocking element at its centre. A refused click
// is logged with its reason and changes nothing. A delivered click first makes the control the
// event system's selected object (if there is an event system), then raises its click.
#include "platform/math/vector2.h"

class GameObject;

struct UiInput {
  // Clicks the control on `target` (or the nearest one above it) at the centre of its rect.
  static bool Click(GameObject& target);
  static bool Click(GameObject* target);
  // Clicks whatever control lies top-most at a screen point.
  static bool ClickAt(const Vector2& screenPoint);
};
