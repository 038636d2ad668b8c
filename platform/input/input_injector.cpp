/*
 * Forwards each injection to the current World's InputSystem, into a named channel, a key, a mouse
 * button, the pointer or the touch queue. These calls record intent; the values games read change
 * when InputSystem next samples. Bad frame counts, keys and mouse buttons are logged and dropped
 * here, before they reach a channel. Virtual controls and engine axes are separate name spaces, so
 * one name can stand for two independent channels.
 */
#include "platform/input/input_injector.h"

#include <string>

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace {
// Input calls act on the frame being run, so a World is live.
InputSystem& System() {
  return World::Current().Service<InputSystem>();
}

bool FramesOk(std::string_view axis, int frames) {
  if (frames > 0) return true;
  Log::Error("InputInjector: a drag of \"" + std::string(axis) +
             "\" needs at least one frame, not " + std::to_string(frames));
  return false;
}

ButtonChannel* Mouse(int button) {
  ButtonChannel* b = System().MouseButton(button);
  if (!b) Log::Error("InputInjector: no mouse button " + std::to_string(button));
  return b;
}

bool KeyOk(KeyCode key) {
  // InputSystem::Key maps an out-of-range code to slot 0, which is not sampled, so without this
  // test a bad key would vanish silently.
  if (key != KeyCode::None && key < KeyCode::Count) return true;
  Log::Error("InputInjector: not a key: " + std::to_string(static_cast<int>(key)));
  return false;
}
}  // namespace

void InputInjector::SetAxis(std::string_view name, float value) {
  // Axis creates the channel on first use, so a misspelt name makes a new axis and reports
  // nothing.
  System().virtualControls().Axis(name).Set(value);
}

void InputInjector::PressButton(std::string_view name) {
  System().virtualControls().Button(name).Press();
}

void InputInjector::HoldButton(std::string_view name) {
  // Stays down until ReleaseButton or Reset; holding again in between changes nothing.
  System().virtualControls().Button(name).Hold();
}

void InputInjector::ReleaseButton(std::string_view name) {
  // Without an earlier hold this does nothing, and it does not cancel a pending PressButton.
  System().virtualControls().Button(name).Release();
}

void InputInjector::Drag(std::string_view axis, float total, int frames) {
  if (FramesOk(axis, frames)) System().virtualControls().Axis(axis).DragFrames(total, frames);
}

void InputInjector::DragFor(std::string_view axis, float total, double seconds) {
  // Seconds need no check: zero or less delivers the whole total at the next sample.
  System().virtualControls().Axis(axis).DragSeconds(total, seconds);
}

void InputInjector::SetEngineAxis(std::string_view name, float value) {
  System().engineAxes().Axis(name).Set(value);
}

void InputInjector::DragEngineAxis(std::string_view name, float total, int frames) {
  if (FramesOk(name, frames)) System().engineAxes().Axis(name).DragFrames(total, frames);
}

void InputInjector::DragEngineAxisFor(std::string_view name, float total, double seconds) {
  System().engineAxes().Axis(name).DragSeconds(total, seconds);
}

void InputInjector::PressKey(KeyCode key) {
  if (KeyOk(key)) System().Key(key).Press();
}

void InputInjector::HoldKey(KeyCode key) {
  if (KeyOk(key)) System().Key(key).Hold();
}

void InputInjector::ReleaseKey(KeyCode key) {
  if (KeyOk(key)) System().Key(key).Release();
}

void InputInjector::PressMouseButton(int button) {
  // Mouse has already logged a bad number when it returns null.
  if (ButtonChannel* b = Mouse(button)) b->Press();
}

void InputInjector::HoldMouseButton(int button) {
  if (ButtonChannel* b = Mouse(button)) b->Hold();
}

void InputInjector::ReleaseMouseButton(int button) {
  if (ButtonChannel* b = Mouse(button)) b->Release();
}

void InputInjector::StrokePointer(const Vector3& from, const Vector3& to, double seconds) {
  System().StrokePointer(from, to, seconds);
}

void InputInjector::SetMousePosition(const Vector3& position) {
  // A stroke under way overwrites this at each sample. A touch standing in for the mouse hides it
  // while it lasts, and the position set here then returns.
  System().SetMousePosition(position);
}

void InputInjector::BeginTouch(int fingerId, Vector2 position) {
  // Queued and not applied at once, so the order of calls for a finger is the order in which its
  // events are taken.
  System().QueueTouch(InputSystem::TouchEventKind::Begin, fingerId, position, true);
}

void InputInjector::MoveTouch(int fingerId, Vector2 position) {
  System().QueueTouch(InputSystem::TouchEventKind::Move, fingerId, position, true);
}

void InputInjector::EndTouch(int fingerId) {
  // The false flag says there is no position: the touch ends where it last was, and the Vector2 is
  // ignored.
  System().QueueTouch(InputSystem::TouchEventKind::End, fingerId, Vector2(), false);
}

void InputInjector::EndTouch(int fingerId, Vector2 position) {
  System().QueueTouch(InputSystem::TouchEventKind::End, fingerId, position, true);
}

void InputInjector::CancelTouch(int fingerId) {
  System().QueueTouch(InputSystem::TouchEventKind::Cancel, fingerId, Vector2(), false);
}

void InputInjector::Reset() {
  System().Reset();
}
