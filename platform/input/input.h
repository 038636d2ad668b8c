#pragma once
// The engine's own input: axes by name ("Horizontal", "Mouse X", ...), keys, the pointer and
// raw touches. Sampled once a frame at the input step; every read within a frame agrees.
#include <string_view>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"

struct Input {
  // Engine axes are injected values; there is no key smoothing, so both reads agree.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // 0 left, 1 right, 2 middle; other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, z = 0. While touches are down the first one stands in for the pointer.
  static Vector3 mousePosition();
  static int touchCount();
  // An index outside 0..touchCount-1 is logged and reads a default touch.
  static Touch GetTouch(int index);
  static bool anyKey();
  static bool anyKeyDown();
  // The first touch drives mouse button 0 and the pointer position (on by default).
  static bool simulateMouseWithTouches();
  static void simulateMouseWithTouches(bool value);
};
