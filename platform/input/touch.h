#pragma once
// A finger on the screen, as the engine's own input reports it for one frame.
#include "platform/math/vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  float deltaTime = 0;    // since the touch last moved
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};
