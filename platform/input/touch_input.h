#pragma once
// The touch-control package's virtual axes and buttons, by name ("Horizontal", "Vertical",
// "Jump", "Run", "Mouse X", "Mouse Y", ...). Separate from the engine's own `Input`: the same
// name means a different control in each. Values are raw and sampled once a frame.
#include <string_view>

struct TouchInput {
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // Held this frame.
  static bool GetButton(std::string_view name);
  // Went down this frame.
  static bool GetButtonDown(std::string_view name);
  // Went up this frame.
  static bool GetButtonUp(std::string_view name);
};
