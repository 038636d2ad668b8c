// One animator step: requested plays and cross-fades, state time, animation events,
// transitions, state behaviours and root motion, in that order.
#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/animation/animator_graph.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {
// More loops than this in one step (a huge step on a tiny state) fire no further events.
constexpr long kMaxLoopsPerStep = 1000;

// Indexed by the value of Animator::Hook, so the names must stay in the order Enter, Update, Exit,
// Move.
const char* HookName(int hook) {
  static const char* const names[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit",
                                      "OnStateMove"};
  return names[hook];
}
}  // namespace

// Steps the layers in order, then computes and applies the root motion, then sends the move hooks.
// As soon as a callback destroys the animator, alive turns false and the remaining parts are
// skipped.
void Animator::Step(float dt) {
  Sync();
  // Unbinding already cleared the root motion.
  if (!Bound()) return;
  // The step parts hold references into m_layers and the graph while callbacks run, and a rebind
  // in between would leave them dangling. A rebind asked for meanwhile waits in m_rebindAfterStep
  // until the end.
  m_stepping = true;
  const float scaled = dt * m_speed;
  bool alive = true;
  for (std::size_t l = 0; alive && l < m_layers.size(); ++l)
    alive = StepLayer(static_cast<int>(l), scaled);
  if (alive) {
    // Takes the unscaled dt because it applies m_speed itself and needs the real step length to
    // derive velocities.
    ComputeRootMotion(dt);
    alive = MoveRoot();
  }
  // These hooks follow MoveRoot, so they see the object after this step's root motion has been
  // applied or handled.
  for (std::size_t l = 0; alive && l < m_layers.size(); ++l) {
    const LayerPlay& lp = m_layers[l];
    if (lp.current.state < 0) continue;
    alive = Notify(Hook::Move, static_cast<int>(l), lp.current);
    if (alive && lp.inTransition) alive = Notify(Hook::Move, static_cast<int>(l), lp.next);
  }
  m_stepping = false;
  if (alive && m_rebindAfterStep) {
    m_rebindAfterStep = false;
    Bind();
  }
}

bool Animator::StepLayer(int l, float dt) {
  LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  if (lp.current.state < 0) return true;
  // Comes before the request, so a default state that is left in its very first step still gets
  // its enter before its exit.
  if (!lp.entered) {
    lp.entered = true;
    if (!Notify(Hook::Enter, l, lp.current)) return false;
  }
  if (lp.request) {
    // Copied and cleared before it is applied, so that clearing cannot wipe out a request queued
    // by a callback during ApplyRequest.
    const Request request = *lp.request;
    lp.request.reset();
    if (!ApplyRequest(l, request)) return false;
  }
  if (!Advance(l, lp.current, dt)) return false;
  if (lp.inTransition) {
    if (!Advance(l, lp.next, dt)) return false;
    // A fade moves forward even when the speed is negative. It counts scaled time, so at animator
    // speed 2 a fade of 0.4 s takes 0.2 s of game time.
    lp.elapsed += std::fabs(dt);
    if (TimeReached(lp.elapsed, lp.duration) && !CompleteTransition(l)) return false;
  }
  // No transition is evaluated while a fade runs. One that completed just above leaves the layer
  // free, so the next can start in the same step.
  if (!lp.inTransition && !EvaluateTransitions(l)) return false;
  if (!Notify(Hook::Update, l, lp.current)) return false;
  if (lp.inTransition && !Notify(Hook::Update, l, lp.next)) return false;
  return true;
}

// Play replaces whatever the layer is doing at once, while a cross-fade starts from the state the
// layer is in or heading for.
bool Animator::ApplyRequest(int l, const Request& r) {
  LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  if (!r.crossFade) {
    // Copies, because the layer is rewritten before any callback runs; callbacks then already find
    // the new state in place.
    const StatePlay oldCurrent = lp.current;
    const StatePlay oldNext = lp.next;
    const bool hadNext = lp.inTransition;
    const bool wasCurrent = oldCurrent.state == r.state;
    const bool wasNext = hadNext && oldNext.state == r.state;
    StatePlay play = wasCurrent ? oldCurrent : wasNext ? oldNext : StatePlay{};
    play.state = r.state;
    // A given time restarts the state as fresh, so an event lying exactly at that time fires: Play
    // at 0.5 fires an event at 0.5. Without one, a state already playing keeps its time and is not
    // fresh again.
    if (std::isfinite(r.time)) {
      play.time = r.time;
      play.fresh = true;
    }
    lp.current = play;
    lp.next = StatePlay{};
    lp.inTransition = false;
    lp.elapsed = lp.duration = 0;
    // Only real changes are notified. While A fades to B, playing B exits just A, playing A exits
    // just B, and playing C exits both and then enters C.
    if (!wasCurrent && !Notify(Hook::Exit, l, oldCurrent)) return false;
    if (hadNext && !wasNext && !Notify(Hook::Exit, l, oldNext)) return false;
    if (!wasCurrent && !wasNext && !Notify(Hook::Enter, l, lp.current)) return false;
    return true;
  }
  const int destination = lp.inTransition ? lp.next.state : lp.current.state;
  // Fading to the state already playing or being faded in changes nothing, so repeating the call
  // each frame does not restart the fade.
  if (destination == r.state) return true;
  if (lp.inTransition) {
    // Interrupted: the state being faded in becomes the source of the new fade.
    const StatePlay interrupted = lp.current;
    lp.current = lp.next;
    lp.next = StatePlay{};
    lp.inTransition = false;
    if (!Notify(Hook::Exit, l, interrupted)) return false;
  }
  // After an interruption the current state is the one that was being faded in, so cycles are
  // measured in its length: 0.25 cycles of a 2 s state last 0.5 s.
  const float duration = r.fixed ? r.duration : r.duration * StateAt(l, lp.current.state).length;
  return StartTransition(l, r.state, duration, r.offset);
}

// Moves one state along and fires the events it passes. Time is in cycles and is never wrapped or
// clamped: a 2 s state at speed 1 gains 0.25 in a step of 0.5 s, and the whole part counts the
// loops.
bool Animator::Advance(int l, StatePlay& play, float dt) {
  const CompiledState& s = StateAt(l, play.state);
  const double from = play.time;
  const bool first = play.fresh;
  // ConditionsHold reads this span later in the step to see whether an exit time was passed.
  play.previous = from;
  play.firstStep = first;
  play.fresh = false;
  play.time = from + static_cast<double>(dt) * s.speed / s.length;
  const double to = play.time;
  // Time running backwards fires no events.
  if (s.events.empty() || !(to >= from)) return true;
  // Each event fires once per pass over its time: (from, to], closed below on a first step.
  auto passed = [&](double at) { return (at > from || (first && at == from)) && at <= to; };
  if (!s.loop) {
    for (const AnimationEventData& e : s.events)
      if (passed(e.time) && !FireEvent(e)) return false;
    return true;
  }
  // Loop k has its events at k + time. Going from 0.9 to 2.1 checks loops 0 to 2: an event at 0.5
  // fires once, at 1.5, and an event at 0 fires twice, at 1 and 2.
  const long firstLoop = std::max(0L, static_cast<long>(std::floor(from)));
  const long lastLoop = std::min(static_cast<long>(std::floor(to)), firstLoop + kMaxLoopsPerStep);
  for (long k = firstLoop; k <= lastLoop; ++k)
    for (const AnimationEventData& e : s.events)
      if (passed(static_cast<double>(k) + e.time) && !FireEvent(e)) return false;
  return true;
}

// Calls the named method on every live behaviour of the object that has it. The exact argument
// kind is tried first, then float for an int, then no argument: an event with the int 3 tries an
// int method, a float method given 3.0, and finally one without arguments.
bool Animator::FireEvent(const AnimationEventData& e) {
  const Arg& given = e.argument.value;
  const ArgKind kind = KindOf(given);
  bool received = false;
  // By index: a receiver may add components while it runs.
  const auto& components = gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || !b->IsAlive()) continue;
    const TypeDescriptor* type = TypeRegistry::Get().Of(*b);
    if (!type) continue;
    Arg arg = given;
    const MethodInfo* method = type->FindMethod(e.function, kind);
    if (!method && kind == ArgKind::Int) {
      // A whole number in content also reaches a float parameter.
      method = type->FindMethod(e.function, ArgKind::Float);
      if (method) arg = Arg(static_cast<float>(std::get<int>(given)));
    }
    // A method without parameters still receives the event; the argument is dropped.
    if (!method && kind != ArgKind::None) {
      method = type->FindMethod(e.function, ArgKind::None);
      arg = Arg();
    }
    if (!method) continue;
    received = true;
    GuardedCall(b, "an animation event", [&] { method->invoke(*b, arg); });
    // The call may have destroyed the animator, so the component list must not be read any
    // further.
    if (!IsAlive()) return false;
  }
  if (!received)
    LogOnce("event:" + e.function,
            Label() + ": animation event \"" + e.function + "\" has no receiver");
  return true;
}

// The exit time and every condition must hold together; with no conditions the exit time decides
// alone.
bool Animator::ConditionsHold(int l, const CompiledTransition& t, const StatePlay& source) const {
  if (t.hasExitTime) {
    const CompiledState& s = StateAt(l, source.state);
    const float exit = t.exitTime;
    if (s.loop && exit < 1.f) {
      // Checked on every loop: the step must pass exit + k for a whole k >= 0.
      const double below = source.previous - exit;
      // k is the first loop whose exit point lies after the previous time. With exit 0.75, a step
      // from 1.6 to 1.8 gives k = 1 and passes at 1.75. A step starting exactly at 0.75 counts
      // that point only when it is the state's first step, so it is not counted twice.
      const double k = std::max(0.0, source.firstStep ? std::ceil(below) : std::floor(below) + 1.0);
      if (!(k + exit <= source.time)) return false;
    } else if (!(source.time >= exit)) {
      // An exit time of 1 or more, or one on a state that does not loop, is a plain threshold.
      // Once reached it stays reached, so conditions may become true later and still fire the
      // transition.
      return false;
    }
  }
  for (const CompiledCondition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const float v = ParameterAsFloat(c.parameter);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v != 0.f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = v == 0.f;
        break;
      case AnimatorConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Clears only the triggers named by the transition taken. Layers step in order, so a trigger used
// by one layer is already gone when a later layer checks it in the same step.
void Animator::ConsumeTriggers(const CompiledTransition& t) {
  for (const CompiledCondition& c : t.conditions) {
    if (c.parameter < 0) continue;
    const auto index = static_cast<std::size_t>(c.parameter);
    if (m_graph->parameters[index].type == AnimatorControllerParameterType::Trigger)
      m_parameters[index].b = false;
  }
}

// Any-state transitions come before the state's own, and the first that holds wins.
bool Animator::EvaluateTransitions(int l) {
  const LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  const StatePlay& source = lp.current;
  const CompiledTransition* chosen = nullptr;
  for (const CompiledTransition& t :
       m_graph->layers[static_cast<std::size_t>(l)].anyStateTransitions) {
    if (!t.canTransitionToSelf && t.destination == source.state) continue;
    if (ConditionsHold(l, t, source)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen)
    for (const CompiledTransition& t : StateAt(l, source.state).transitions)
      if (ConditionsHold(l, t, source)) {
        chosen = &t;
        break;
      }
  if (!chosen) return true;
  // Done before any callback runs, so a trigger set again inside OnStateEnter or OnStateExit is
  // not lost.
  ConsumeTriggers(*chosen);
  const float duration = chosen->hasFixedDuration
                             ? chosen->duration
                             : chosen->duration * StateAt(l, source.state).length;
  return StartTransition(l, chosen->destination, duration, chosen->offset);
}

bool Animator::StartTransition(int l, int destination, float duration, float offset) {
  LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  // The new play is fresh, so an event exactly at the offset fires on its first advance. That
  // advance comes later in this step for a requested fade, but in the next step for an evaluated
  // transition, as Advance has already run.
  lp.next = StatePlay{};
  lp.next.state = destination;
  lp.next.time = offset;
  lp.inTransition = true;
  lp.elapsed = 0;
  lp.duration = std::max(0.f, duration);
  if (!Notify(Hook::Enter, l, lp.next)) return false;
  // Without a duration the switch finishes at once; the destination is still entered before the
  // source is exited, as in a longer fade.
  if (lp.duration <= 0.f) return CompleteTransition(l);
  return true;
}

bool Animator::CompleteTransition(int l) {
  LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  // Kept for the exit call because the slot is overwritten first. The destination carries its time
  // along and plays on from where the fade brought it.
  const StatePlay source = lp.current;
  lp.current = lp.next;
  lp.next = StatePlay{};
  lp.inTransition = false;
  lp.elapsed = lp.duration = 0;
  return Notify(Hook::Exit, l, source);
}

bool Animator::Notify(Hook hook, int l, const StatePlay& play) {
  if (play.state < 0) return true;
  const auto& list =
      m_stateBehaviours[static_cast<std::size_t>(l)][static_cast<std::size_t>(play.state)];
  if (list.empty()) return true;
  // Taken once before the loop, so all behaviours of the state are told the same values even if
  // one of them changes the animator.
  const AnimatorStateInfo info = InfoOf(l, play);
  for (const auto& b : list) {
    // Logged as the behaviour's type on the animator's object.
    GuardedCall(CallSite(*b, *this), HookName(static_cast<int>(hook)), [&] {
      switch (hook) {
        case Hook::Enter:
          b->OnStateEnter(*this, info, l);
          break;
        case Hook::Update:
          b->OnStateUpdate(*this, info, l);
          break;
        case Hook::Exit:
          b->OnStateExit(*this, info, l);
          break;
        case Hook::Move:
          b->OnStateMove(*this, info, l);
          break;
      }
    });
    // The list belongs to this animator, so the loop must stop once a behaviour has destroyed it.
    if (!IsAlive()) return false;
  }
  return true;
}

// ---- Root motion (the base layer's)

Vector3 Animator::StateVelocity(const CompiledState& s, float& angular) const {
  // The state's own velocity counts only when it has no blend children. The result is in the
  // object's local space, with the turn in degrees per second.
  Vector3 v = s.velocity;
  angular = s.angularVelocity;
  const auto& children = s.blendChildren;
  if (!children.empty()) {
    const float x = ParameterAsFloat(s.blendParameter);
    // Outside the thresholds the nearest end child is used unchanged; nothing is extrapolated.
    if (x <= children.front().threshold) {
      v = children.front().velocity;
      angular = children.front().angularVelocity;
    } else if (x >= children.back().threshold) {
      v = children.back().velocity;
      angular = children.back().angularVelocity;
    } else {
      for (std::size_t i = 1; i < children.size(); ++i) {
        const CompiledBlendChild& a = children[i - 1];
        const CompiledBlendChild& b = children[i];
        // Stops at the first upper threshold not below x. With thresholds 0, 2 and 6 and x = 3,
        // the pair is 2 and 6 and t is 0.25.
        if (x > b.threshold) continue;
        const float span = b.threshold - a.threshold;
        const float t = span > 0.f ? (x - a.threshold) / span : 1.f;
        v = Vector3::LerpUnclamped(a.velocity, b.velocity, t);
        angular = Mathf::LerpUnclamped(a.angularVelocity, b.angularVelocity, t);
        break;
      }
    }
  }
  angular *= s.speed;
  return v * s.speed;
}

void Animator::ComputeRootMotion(float dt) {
  Vector3 v;
  float angular = 0;
  if (!m_layers.empty() && m_layers[0].current.state >= 0) {
    const LayerPlay& lp = m_layers[0];
    v = StateVelocity(StateAt(0, lp.current.state), angular);
    if (lp.inTransition) {
      float nextAngular = 0;
      const Vector3 nextV = StateVelocity(StateAt(0, lp.next.state), nextAngular);
      // The blend follows the fade linearly: 0.1 s into a fade of 0.4 s, the next state counts for
      // 0.25.
      const float w = lp.duration > 0.f ? Mathf::Clamp01(lp.elapsed / lp.duration) : 1.f;
      v = Vector3::LerpUnclamped(v, nextV, w);
      angular = Mathf::LerpUnclamped(angular, nextAngular, w);
    }
  }
  const float scale = m_speed * dt;
  const Quaternion rotation = transform().rotation();
  // Turns the local velocity into world space with the rotation from before this step's turn.
  m_deltaPosition = rotation * v * scale;
  m_deltaRotation = Quaternion::AngleAxis(angular * scale, Vector3::up());
  // Dividing by the unscaled dt leaves m_speed in the velocity. A step of zero length reports zero
  // instead of dividing by zero.
  m_velocity = dt > 0.f ? m_deltaPosition / dt : Vector3::zero();
  m_angularVelocity = rotation * Vector3::up() * (angular * m_speed * Mathf::Deg2Rad);
}

bool Animator::MoveRoot() {
  bool handled = false;
  const auto& components = gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || !b->IsAlive() || !b->HandlesAnimatorMove()) continue;
    // Set before the enabled check, so a disabled handler gets no call but still keeps the default
    // motion from being applied.
    handled = true;
    if (!b->isActiveAndEnabled()) continue;
    GuardedCall(b, "OnAnimatorMove", [b] { b->OnAnimatorMove(); });
    if (!IsAlive()) return false;
  }
  if (handled || !m_applyRootMotion) return true;
  Transform& t = transform();
  if (m_deltaPosition != Vector3::zero()) t.position(t.position() + m_deltaPosition);
  const Quaternion& q = m_deltaRotation;
  // The vector part is zero only when there is no turn, so w need not be checked. The product is
  // in this order because the turn is about the object's own up axis.
  if (q.x != 0.f || q.y != 0.f || q.z != 0.f) t.rotation(t.rotation() * q);
  return true;
}
