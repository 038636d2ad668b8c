#pragma once
// What the tests and the autoplay do to the input: every injection is picked up at the next
// input step and read for that whole frame.
#include <string_view>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

struct InputInjector {
  // ---- Touch-control package (virtual axes and buttons)
  // Held until changed.
  static void SetAxis(std::string_view name, float value);
  // Down for exactly the next sampled frame.
  static void PressButton(std::string_view name);
  static void HoldButton(std::string_view name);
  static void ReleaseButton(std::string_view name);
  // A finger drag on the look pad: `total` spread over the next `frames` frames, then 0 again.
  static void Drag(std::string_view axis, float total, int frames);
  // The same over `seconds` of real time, in proportion to each frame's length: the total is the
  // same at any frame rate.
  static void DragFor(std::string_view axis, float total, double seconds);

  // ---- Engine input
  static void SetEngineAxis(std::string_view name, float value);
  static void DragEngineAxis(std::string_view name, float total, int frames);
  static void DragEngineAxisFor(std::string_view name, float total, double seconds);
  static void PressKey(KeyCode key);
  static void HoldKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PressMouseButton(int button);
  static void HoldMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void SetMousePosition(const Vector3& position);
  // Presses the first mouse button at `from`, moves it to `to` over `seconds` of real time and
  // releases it there (one frame after arriving).
  static void StrokePointer(const Vector3& from, const Vector3& to, double seconds);
  // Touches: a begin and an end each take a frame of their own; moves in between coalesce.
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId);
  static void EndTouch(int fingerId, Vector2 position);
  static void CancelTouch(int fingerId);

  // Forgets every injection and sampled value.
  static void Reset();
};
