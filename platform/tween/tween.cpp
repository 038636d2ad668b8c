/*
 * Runs one tween as a clock, m_time, plus flags for playing, direction and completion. The control
 * methods set that state, and Step moves the clock once a frame. Each new time goes through
 * CycleProgress to a linear progress, which Apply eases and writes to the target property. Because
 * the value is worked out afresh from the time, frame rate does not add up into drift of the
 * property.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/tween/text_reveal.h"
#include "platform/tween/tween_control.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

double Tween::Delay() const {
  return delay > 0.f ? delay : 0.0;
}

// A looping tween with no duration is not endless; it finishes once its delay is over.
bool Tween::Endless() const {
  return loop != TweenLoop::None && loops <= 0 && duration > 0.f;
}

// Delay is counted once, not per cycle: delay 1, duration 2 and 3 loops give 7 seconds. For an
// endless loop the result is infinity, so Step's end test is never met.
double Tween::TotalTime() const {
  if (duration <= 0.f) return Delay();
  if (Endless()) return std::numeric_limits<double>::infinity();
  int cycles = loop == TweenLoop::None ? 1 : loops;
  return Delay() + static_cast<double>(duration) * cycles;
}

// With delay 1, duration 2 and PingPong, time 4 is 1.5 cycles: cycle 1, part 0.5, and as odd
// cycles run back the result is 1 - 0.5.
float Tween::CycleProgress(double time) const {
  if (duration <= 0.f) return time >= Delay() ? 1.f : 0.f;
  double anim = time - Delay();
  if (anim <= 0) return 0.f;
  if (loop == TweenLoop::None)
    return anim >= duration - kTimeTolerance ? 1.f : static_cast<float>(anim / duration);
  long long cycle;
  double part;
  // The end needs its own case, since the plain division would give part 0 of a cycle that is
  // never played. A PingPong of 2 loops ends in cycle 1 with part 1, so it stops at `from`.
  if (!Endless() && time >= TotalTime() - kTimeTolerance) {
    // Finished: where the last cycle stops.
    cycle = loops - 1;
    part = 1;
  } else {
    double cycles = anim / duration;
    cycle = static_cast<long long>(std::floor(cycles));
    part = cycles - static_cast<double>(cycle);
  }
  float t = static_cast<float>(part);
  return loop == TweenLoop::PingPong && cycle % 2 != 0 ? 1.f - t : t;
}

// Step skips the frame noted here, so no time from before the start is counted.
void Tween::Started() {
  m_playing = true;
  m_startFrame = Time::frameCount();
}

void Tween::Restart() {
  m_time = 0;
  m_backwards = false;
  m_complete = false;
  Started();
  Apply(0.f);
}

void Tween::Play() {
  if (m_complete) return;
  m_backwards = false;
  Started();
}

// Clearing m_complete lets a later forward run raise onComplete again.
void Tween::PlayBackwards() {
  if (m_time <= Delay() + kTimeTolerance) return;
  m_backwards = true;
  m_complete = false;
  Started();
}

void Tween::Pause() {
  m_playing = false;
}

// Also the normal finish: Step calls this when time runs out. A paused tween can be completed
// directly too.
void Tween::Complete() {
  if (Endless()) return;
  m_time = TotalTime();
  m_playing = false;
  m_backwards = false;
  ApplyAt(m_time);
  // A second call shows the end value again but raises nothing.
  if (m_complete) return;
  // All state is settled before the callbacks run, so one that calls Restart leaves the tween
  // playing from zero.
  m_complete = true;
  onComplete.Invoke();
}

void Tween::Rewind() {
  m_time = 0;
  m_playing = false;
  m_backwards = false;
  m_complete = false;
  Apply(0.f);
}

void Tween::Step(double gameDelta, double realDelta, std::int64_t frame) {
  if (!m_playing || frame == m_startFrame) return;
  double dt = ignoreTimeScale ? realDelta : gameDelta;
  if (m_backwards) {
    // Going back through a loop retraces its earlier cycles, down to the end of the delay. The
    // clock then rests there, so a later Play moves at once without waiting out the delay again.
    m_time -= dt;
    if (m_time <= Delay() + kTimeTolerance) {
      m_time = Delay();
      m_playing = false;
      m_backwards = false;
      Apply(0.f);
      return;
    }
    ApplyAt(m_time);
    return;
  }
  m_time += dt;
  // The tolerance keeps rounding in the summed deltas from putting the end off by a frame.
  if (m_time >= TotalTime() - kTimeTolerance) {
    Complete();
    return;
  }
  // Nothing moves during the delay: the restart already showed `from`.
  if (m_time >= Delay()) ApplyAt(m_time);
}

void Tween::ApplyAt(double time) {
  Apply(CycleProgress(time));
}

GameObject* Tween::TargetObject() {
  // Identity tells a reference that was never set from one whose object has gone. The second gives
  // null, so Apply reports it and does not move this object by mistake.
  if (targetObject.Identity() == nullptr) return &gameObject();
  return targetObject.get();
}

void Tween::ReportSetupError(const std::string& what) {
  // Apply can fail on every frame, so just the first problem of each tween is logged.
  if (m_reported) return;
  m_reported = true;
  Log::Error("Tween '" + id + "' on '" + gameObject().name + "': " + what);
}

void Tween::Apply(float linear) {
  GameObject* go = TargetObject();
  if (!go) return ReportSetupError("its target object is gone");
  // The result may leave 0..1 with the Back eases or a custom curve, which is why the cases below
  // use the unclamped lerps.
  float e = ease == Ease::Custom ? curve.Evaluate(linear) : Easing::Evaluate(ease, linear);
  Transform& tr = go->transform();
  auto needs = [&](auto* component, const char* type) {
    if (!component) ReportSetupError(std::string("no ") + type + " on '" + go->name + "'");
    return component != nullptr;
  };
  switch (target) {
    case TweenTarget::Position:
      tr.position(Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), e));
      break;
    case TweenTarget::LocalPosition:
      tr.localPosition(Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), e));
      break;
    case TweenTarget::Rotation:
      // Angles are blended number by number, not along the shortest turn: 350 to 10 passes through
      // 180.
      tr.eulerAngles(Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), e));
      break;
    case TweenTarget::LocalRotation:
      tr.localEulerAngles(Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), e));
      break;
    case TweenTarget::Scale:
      tr.localScale(Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), e));
      break;
    case TweenTarget::CanvasGroupAlpha:
      if (auto* g = go->GetComponent<CanvasGroup>(); needs(g, "CanvasGroup"))
        g->alpha(Mathf::LerpUnclamped(from.AsFloat(), to.AsFloat(), e));
      break;
    case TweenTarget::ImageColor:
      if (auto* g = go->GetComponent<Graphic>(); needs(g, "Graphic"))
        g->color = Color::LerpUnclamped(from.AsColor(), to.AsColor(), e);
      break;
    case TweenTarget::GraphicAlpha:
      if (auto* g = go->GetComponent<Graphic>(); needs(g, "Graphic"))
        g->color.a = Mathf::LerpUnclamped(from.AsFloat(), to.AsFloat(), e);
      break;
    case TweenTarget::ImageFill:
      if (auto* img = go->GetComponent<Image>(); needs(img, "Image"))
        img->fillAmount(Mathf::LerpUnclamped(from.AsFloat(), to.AsFloat(), e));
      break;
    case TweenTarget::AnchoredPosition:
      if (auto* r = dynamic_cast<RectTransform*>(&tr); needs(r, "RectTransform"))
        r->anchoredPosition(Vector2::LerpUnclamped(from.AsVector2(), to.AsVector2(), e));
      break;
    case TweenTarget::SizeDelta:
      if (auto* r = dynamic_cast<RectTransform*>(&tr); needs(r, "RectTransform"))
        r->sizeDelta(Vector2::LerpUnclamped(from.AsVector2(), to.AsVector2(), e));
      break;
    case TweenTarget::TextTyping:
      // At the end the progress is forced to 1, so a custom curve that stops short still leaves
      // the full text.
      if (auto* label = go->GetComponent<Text>(); needs(label, "Text"))
        label->text(TextReveal::At(text, linear >= 1.f ? 1.f : e, label->richText));
      break;
  }
}

void Tween::RestartById(const std::string& tweenId) {
  TweenControl::Restart(gameObject(), tweenId);
}
void Tween::PlayById(const std::string& tweenId) {
  TweenControl::Play(gameObject(), tweenId);
}
void Tween::PlayBackwardsById(const std::string& tweenId) {
  TweenControl::PlayBackwards(gameObject(), tweenId);
}
// Goes through TweenControl, so unlike a direct Complete call it passes over tweens that are not
// playing.
void Tween::CompleteById(const std::string& tweenId) {
  TweenControl::Complete(gameObject(), tweenId);
}
void Tween::RestartAllById(const std::string& tweenId) {
  TweenControl::RestartAll(tweenId);
}

void Tween::OnEnable() {
  if (TweenSystem* system = TweenSystem::Current()) system->Add(*this);
  if (playOnEnable) Restart();
}

// Time and flags are kept, so a tween disabled midway carries on from there when enabled again,
// unless playOnEnable restarts it.
void Tween::OnDisable() {
  if (TweenSystem* system = TweenSystem::Existing()) system->Remove(*this);
}

void Tween::Describe(TypeInfo<Tween>& t) {
  t.field("id", &Tween::id)
      .field("target", &Tween::target)
      .field("targetObject", &Tween::targetObject)
      .field("from", &Tween::from)
      .field("to", &Tween::to)
      .field("text", &Tween::text)
      .field("duration", &Tween::duration)
      .field("delay", &Tween::delay)
      .field("ease", &Tween::ease)
      .field("curve", &Tween::curve)
      .field("ignoreTimeScale", &Tween::ignoreTimeScale)
      .field("playOnEnable", &Tween::playOnEnable)
      .field("loop", &Tween::loop)
      .field("loops", &Tween::loops)
      .event("onComplete", &Tween::onComplete)
      .method<void()>("Restart", &Tween::Restart)
      .method<void()>("Play", &Tween::Play)
      .method<void()>("PlayBackwards", &Tween::PlayBackwards)
      .method<void()>("Pause", &Tween::Pause)
      .method<void()>("Complete", &Tween::Complete)
      .method<void()>("Rewind", &Tween::Rewind)
      .method<void(const std::string&)>("RestartById", &Tween::RestartById)
      .method<void(const std::string&)>("PlayById", &Tween::PlayById)
      .method<void(const std::string&)>("PlayBackwardsById", &Tween::PlayBackwardsById)
      .method<void(const std::string&)>("CompleteById", &Tween::CompleteById)
      .method<void(const std::string&)>("RestartAllById", &Tween::RestartAllById);
}
REGISTER_TYPE(Tween);
