#pragma once
// The World's input: injected state in two name spaces (the touch-control package's virtual
// axes and buttons, and the engine's own axes, keys, pointer and touches), sampled once a frame
// at the input step for the whole frame.
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/collider_pointer.h"
#include "platform/input/input_channels.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector3.h"

class TouchControlRig;

// Named channels; lookups by string_view allocate nothing.
struct InputNameSpace {
  std::map<std::string, AxisChannel, std::less<>> axes;
  std::map<std::string, ButtonChannel, std::less<>> buttons;

  AxisChannel& Axis(std::string_view name);
  ButtonChannel& Button(std::string_view name);
  const AxisChannel* FindAxis(std::string_view name) const;
  const ButtonChannel* FindButton(std::string_view name) const;
  void Sample(double unscaledDeltaTime);
};

class InputSystem : public WorldServiceOf<InputSystem> {
 public:
  static constexpr int kMouseButtons = 3;

  explicit InputSystem(World& world);

  // ---- Touch-control package
  InputNameSpace& virtualControls() { return m_virtual; }
  // No rig in the world lets the controls through (a scene without a HUD can still be driven);
  // with rigs, at least one must be on and interactable.
  bool VirtualControlsLive() const;
  void AddRig(TouchControlRig& rig);

  // ---- Engine input
  InputNameSpace& engineAxes() { return m_engine; }
  ButtonChannel& Key(KeyCode key);
  const ButtonChannel* FindKey(KeyCode key) const;
  ButtonChannel* MouseButton(int button);
  void SetMousePosition(const Vector3& p) { m_pendingMousePosition = p; }
  // A press of the first mouse button at `from` that moves in a straight line to `to` over
  // `seconds` of real time, holds there one more frame and is released; replaces one under way.
  void StrokePointer(const Vector3& from, const Vector3& to, double seconds);
  bool StrokeUnderWay() const { return m_stroke.has_value(); }
  Vector3 mousePosition() const { return m_mousePosition; }
  bool simulateMouseWithTouches = true;

  enum class TouchEventKind { Begin, Move, End, Cancel };
  void QueueTouch(TouchEventKind kind, int fingerId, Vector2 position, bool hasPosition);
  const std::vector<Touch>& touches() const { return m_touches; }
  // The collider the pointer is pressing, if any.
  Collider* pressedCollider() const { return m_colliderPointer.pressed(); }
  bool anyKeyDown() const { return m_anyKeyDown; }
  bool anyKey() const { return m_anyKey; }

  // Clears every injection and every sampled value.
  void Reset();

 private:
  struct TouchEvent {
    TouchEventKind kind;
    int fingerId;
    Vector2 position;
    bool hasPosition;
  };

  struct Stroke {
    Vector3 from, to;
    double seconds = 0;
    double elapsed = 0;
    bool started = false;
    bool arrived = false;
  };

  void Sample();
  void SampleTouches(double dt);
  void AdvanceStroke(double dt);

  InputNameSpace m_virtual;
  InputNameSpace m_engine;
  std::array<ButtonChannel, static_cast<std::size_t>(KeyCode::Count)> m_keys;
  std::array<ButtonChannel, kMouseButtons> m_mouse;
  Vector3 m_pendingMousePosition;
  Vector3 m_mousePosition;
  std::deque<TouchEvent> m_touchEvents;
  std::vector<Touch> m_touches;
  bool m_anyKeyDown = false;
  bool m_anyKey = false;
  std::vector<Ref<TouchControlRig>> m_rigs;
  ColliderPointer m_colliderPointer;
  std::optional<Stroke> m_stroke;
};
