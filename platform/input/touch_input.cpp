/*
 * Answers queries for virtual axes and buttons by name from the current InputSystem. Each query
 * needs an input system whose virtual controls are live; otherwise, or when the name is not found,
 * axes read 0 and buttons read false.
 */
#include "platform/input/touch_input.h"

#include "platform/input/input_system.h"

namespace {
// Null stands for no system, controls not live or unknown name alike.
const ButtonChannel* LiveButton(std::string_view name) {
  InputSystem* input = InputSystem::Current();
  return input && input->VirtualControlsLive() ? input->virtualControls().FindButton(name)
                                               : nullptr;
}
}  // namespace

// No smoothing is added here.
float TouchInput::GetAxis(std::string_view name) {
  return GetAxisRaw(name);
}

float TouchInput::GetAxisRaw(std::string_view name) {
  InputSystem* input = InputSystem::Current();
  if (!input || !input->VirtualControlsLive()) return 0.f;
  const AxisChannel* axis = input->virtualControls().FindAxis(name);
  return axis ? axis->value() : 0.f;
}

bool TouchInput::GetButton(std::string_view name) {
  const ButtonChannel* b = LiveButton(name);
  return b && b->held();
}

bool TouchInput::GetButtonDown(std::string_view name) {
  const ButtonChannel* b = LiveButton(name);
  return b && b->down();
}

bool TouchInput::GetButtonUp(std::string_view name) {
  const ButtonChannel* b = LiveButton(name);
  return b && b->up();
}
