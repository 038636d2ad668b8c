/*
 * Answers static queries from the current World's InputSystem, holding no state of its own. Values
 * come from the channels as last sampled, so something injected in mid-frame shows up after the
 * next input step. Axes with no channel read 0, and unknown keys or buttons read false.
 */
#include "platform/input/input.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace {
// Input calls act on the frame being run, so a World is live.
InputSystem& System() {
  // Looked up on each call and not cached, so reads follow whichever World is current.
  return World::Current().Service<InputSystem>();
}

const ButtonChannel* Mouse(int button) {
  return System().MouseButton(button);
}
}  // namespace

float Input::GetAxis(std::string_view name) {
  return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
  // FindAxis does not create a channel, unlike Axis on the injecting side, so asking for a name
  // leaves the map unchanged.
  const AxisChannel* axis = System().engineAxes().FindAxis(name);
  return axis ? axis->value() : 0.f;
}

bool Input::GetKey(KeyCode key) {
  const ButtonChannel* b = System().FindKey(key);
  // FindKey checks the range and nothing more, so None has to be refused here.
  return b && key != KeyCode::None && b->held();
}

bool Input::GetKeyDown(KeyCode key) {
  const ButtonChannel* b = System().FindKey(key);
  return b && key != KeyCode::None && b->down();
}

bool Input::GetKeyUp(KeyCode key) {
  const ButtonChannel* b = System().FindKey(key);
  return b && key != KeyCode::None && b->up();
}

bool Input::GetMouseButton(int button) {
  const ButtonChannel* b = Mouse(button);
  return b && b->held();
}

bool Input::GetMouseButtonDown(int button) {
  const ButtonChannel* b = Mouse(button);
  return b && b->down();
}

bool Input::GetMouseButtonUp(int button) {
  const ButtonChannel* b = Mouse(button);
  return b && b->up();
}

Vector3 Input::mousePosition() {
  return System().mousePosition();
}

int Input::touchCount() {
  return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = System().touches();
  // Compared while still signed; a cast first would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds (" +
               std::to_string(touches.size()) + " touches)");
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

bool Input::anyKey() {
  return System().anyKey();
}

bool Input::anyKeyDown() {
  return System().anyKeyDown();
}

bool Input::simulateMouseWithTouches() {
  return System().simulateMouseWithTouches;
}

void Input::simulateMouseWithTouches(bool value) {
  // Read by InputSystem::Sample, so a change shows at the next input step and leaves this frame's
  // pointer as it is.
  System().simulateMouseWithTouches = value;
}
