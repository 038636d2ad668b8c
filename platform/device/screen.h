#pragma once
// The device screen of the current World. Settable for tests and the program (0 included).
#include "platform/math/vector2.h"

struct Screen {
  static int width();
  static int height();
  // Whether a pixel position lies on the screen: the far edges are off it.
  static bool Contains(const Vector2& point);
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static int sleepTimeout();
  static void sleepTimeout(int value);
  static constexpr int NeverSleep = -1;
};
