/*
 * Gathers injections between frames and, in the World's input phase, turns them into one state for
 * the whole frame. Sample runs the named channels and keys first, then the touches, then the
 * pointer stroke, then the mouse buttons, and last the collider hooks. The order matters because
 * each later step uses the earlier ones: the first touch can replace the pointer and hold button
 * 0, and the hooks need the final position and button state. Touch events wait in a queue that may
 * take several frames to empty.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/touch_control_rig.h"

namespace {
// Moves within one sample add up in the frame's delta.
void MoveTo(Touch& t, Vector2 position) {
  // The delta must be taken before position is overwritten. From 10 to 14 and then 20, it grows to
  // 4 and then 10.
  t.deltaPosition = t.deltaPosition + (position - t.position);
  t.position = position;
}
}  // namespace

AxisChannel& InputNameSpace::Axis(std::string_view name) {
  auto it = axes.find(name);
  // Map nodes stay put when others are added, so a returned reference survives later insertions.
  if (it == axes.end()) it = axes.emplace(std::string(name), AxisChannel{}).first;
  return it->second;
}

ButtonChannel& InputNameSpace::Button(std::string_view name) {
  auto it = buttons.find(name);
  if (it == buttons.end()) it = buttons.emplace(std::string(name), ButtonChannel{}).first;
  return it->second;
}

const AxisChannel* InputNameSpace::FindAxis(std::string_view name) const {
  auto it = axes.find(name);
  return it == axes.end() ? nullptr : &it->second;
}

const ButtonChannel* InputNameSpace::FindButton(std::string_view name) const {
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : &it->second;
}

void InputNameSpace::Sample(double unscaledDeltaTime) {
  for (auto& [name, axis] : axes) axis.Sample(unscaledDeltaTime);
  for (auto& [name, button] : buttons) button.Sample();
}

InputSystem::InputSystem(World& world) {
  // The hook captures `this`, so the system must stay at its address for as long as the World can
  // run the hook.
  world.AddPhaseHook(FramePhase::Input, [this] { Sample(); });
}

bool InputSystem::VirtualControlsLive() const {
  bool anyRig = false;
  for (const Ref<TouchControlRig>& r : m_rigs) {
    const TouchControlRig* rig = r.get();
    if (!rig) continue;
    anyRig = true;
    if (rig->Live()) return true;
  }
  // Reached with no live rig: true if no rig exists at all, false if those that exist are all off.
  return !anyRig;
}

void InputSystem::AddRig(TouchControlRig& rig) {
  // Dead references are dropped here, so the list does not grow as rigs come and go.
  std::erase_if(m_rigs, [](const Ref<TouchControlRig>& r) { return !r; });
  m_rigs.emplace_back(&rig);
}

ButtonChannel& InputSystem::Key(KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  // Slot 0 absorbs codes outside the table; Sample skips it, so what lands there does not read as
  // pressed.
  return m_keys[index < m_keys.size() ? index : 0];
}

const ButtonChannel* InputSystem::FindKey(KeyCode key) const {
  auto index = static_cast<std::size_t>(key);
  return index < m_keys.size() ? &m_keys[index] : nullptr;
}

ButtonChannel* InputSystem::MouseButton(int button) {
  if (button < 0 || button >= kMouseButtons) return nullptr;
  return &m_mouse[static_cast<std::size_t>(button)];
}

void InputSystem::QueueTouch(TouchEventKind kind, int fingerId, Vector2 position,
                             bool hasPosition) {
  m_touchEvents.push_back({kind, fingerId, position, hasPosition});
}

// Sampled state goes too, so a button held until now gives no up edge afterwards. Registered rigs
// and simulateMouseWithTouches are kept.
void InputSystem::Reset() {
  m_virtual = {};
  m_engine = {};
  m_keys = {};
  m_mouse = {};
  m_pendingMousePosition = m_mousePosition = Vector3();
  m_touchEvents.clear();
  m_touches.clear();
  m_anyKeyDown = m_anyKey = false;
  m_stroke.reset();
}

void InputSystem::StrokePointer(const Vector3& from, const Vector3& to, double seconds) {
  // A stroke that has not started has not held the button, so there is nothing of its own to let
  // go.
  if (m_stroke && m_stroke->started) m_mouse[0].Release();
  m_stroke = Stroke{from, to, seconds > 0 ? seconds : 0, 0, false, false};
}

// Call with m_stroke set. A stroke of 0.2 s at 0.1 s a frame takes four samples: pressed at
// `from`, halfway, at `to`, released at `to`.
void InputSystem::AdvanceStroke(double dt) {
  Stroke& s = *m_stroke;
  if (!s.started) {
    s.started = true;
    m_pendingMousePosition = s.from;
    m_mouse[0].Hold();
    // The press frame uses up no stroke time, so the button goes down exactly at `from`.
    return;
  }
  if (s.arrived) {
    m_pendingMousePosition = s.to;
    m_mouse[0].Release();
    // Destroys what `s` refers to, so nothing may use it after this.
    m_stroke.reset();
    return;
  }
  s.elapsed += dt;
  // Capped at 1, so a long frame cannot overshoot `to`; zero seconds arrives at once without a
  // division by zero.
  const double t = s.seconds > 0 ? std::min(1.0, s.elapsed / s.seconds) : 1.0;
  m_pendingMousePosition = Vector3::Lerp(s.from, s.to, static_cast<float>(t));
  s.arrived = t >= 1.0;
}

void InputSystem::Sample() {
  const double dt = World::Current().UnscaledDeltaTime();
  m_virtual.Sample(dt);
  m_engine.Sample(dt);
  m_anyKeyDown = false;
  m_anyKey = false;
  // Starts at 1 to leave out the slot that catches bad key codes.
  for (std::size_t i = 1; i < m_keys.size(); ++i) {
    m_keys[i].Sample();
    m_anyKeyDown = m_anyKeyDown || m_keys[i].down();
    m_anyKey = m_anyKey || m_keys[i].held();
  }
  SampleTouches(dt);
  // Before the mouse buttons are sampled, so that the stroke's hold or release counts in this same
  // frame.
  if (m_stroke) AdvanceStroke(dt);
  // The pending position is copied, not cleared, so the pointer stays put until something moves
  // it.
  m_mousePosition = m_pendingMousePosition;
  bool touchHolds = false;
  if (simulateMouseWithTouches && !m_touches.empty()) {
    const Touch& first = m_touches.front();
    m_mousePosition = Vector3(first.position);
    // On its last frame the touch still gives the position but no longer holds the button, so the
    // release is reported where the finger left.
    touchHolds = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
  }
  for (std::size_t i = 0; i < m_mouse.size(); ++i) {
    m_mouse[i].Sample(i == 0 && touchHolds);
    m_anyKeyDown = m_anyKeyDown || m_mouse[i].down();
    m_anyKey = m_anyKey || m_mouse[i].held();
  }
  // Comes last, since it needs this frame's button edges and final position.
  m_colliderPointer.Update(m_mouse[0].down(), m_mouse[0].held(), m_mousePosition);
}

void InputSystem::SampleTouches(double dt) {
  // A touch that ended last frame is gone now.
  std::erase_if(m_touches, [](const Touch& t) {
    // Kept until now so that the ending phase could be read for one whole frame.
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : m_touches) {
    // The default for a finger without events; a move or an end below overwrites it.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
    t.deltaTime = static_cast<float>(dt);
  }
  // Each finger takes its events in order until one that needs a frame of its own (a begin,
  // an end); the rest wait for the next sample.
  if (m_touchEvents.empty()) return;  // nothing to settle: keep the frame free of allocations
  // Fingers that have had their begin or end in this sample; their later events must wait.
  std::vector<int> settled;
  std::deque<TouchEvent> waiting;
  for (const TouchEvent& e : m_touchEvents) {
    // Begin, move and end queued together take two samples: the begin now, then the move and the
    // end. A quick tap is thus still seen going down.
    if (std::find(settled.begin(), settled.end(), e.fingerId) != settled.end()) {
      waiting.push_back(e);
      continue;
    }
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    // Found afresh for each event, because the push_back below can move the touches in memory.
    Touch* t = it == m_touches.end() ? nullptr : &*it;
    switch (e.kind) {
      case TouchEventKind::Begin:
        if (t) {
          Log::Warning("Input: finger " + std::to_string(e.fingerId) +
                       " began while already down; taken as a move");
          MoveTo(*t, e.position);
          t->phase = TouchPhase::Moved;
          break;
        }
        m_touches.push_back(
            {e.fingerId, e.position, Vector2(), static_cast<float>(dt), 1, TouchPhase::Began});
        settled.push_back(e.fingerId);
        break;
      case TouchEventKind::Move:
        if (!t) {
          Log::Warning("Input: finger " + std::to_string(e.fingerId) + " moved without a touch");
          break;
        }
        MoveTo(*t, e.position);
        t->phase = TouchPhase::Moved;
        break;
      case TouchEventKind::End:
      case TouchEventKind::Cancel:
        if (!t) {
          Log::Warning("Input: finger " + std::to_string(e.fingerId) + " lifted without a touch");
          break;
        }
        // Applied before the phase is set, so the final frame's delta includes the last movement.
        if (e.hasPosition) MoveTo(*t, e.position);
        t->phase = e.kind == TouchEventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
        settled.push_back(e.fingerId);
        break;
    }
  }
  // What waited becomes the queue for the next sample, in its original order.
  m_touchEvents.swap(waiting);
}
