#pragma once
// A tween component: moves one property of its object (or of targetObject) from `from` to `to`
// over `duration` seconds after `delay`, eased, on game time or real time. Tweens advance at
// the tween step of the frame while their component is active and enabled, starting the frame
// after they were (re)started; `to` is reached exactly on the frame at which the time since the
// start reaches delay + duration. A restart shows `from` at once, also during the delay.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_value.h"

class GameObject;

enum class TweenTarget {
  Position,          // Vector3, world
  LocalPosition,     // Vector3
  Rotation,          // Vector3 Euler angles, world
  LocalRotation,     // Vector3 Euler angles
  Scale,             // Vector3, local
  CanvasGroupAlpha,  // float
  ImageColor,        // Color of the Graphic (image or text)
  GraphicAlpha,      // float: the Graphic colour's alpha only
  ImageFill,         // float: the Image's fill amount
  AnchoredPosition,  // Vector2 of the RectTransform
  SizeDelta,         // Vector2 of the RectTransform
  TextTyping,        // types `text` into the Text, tags whole
};

enum class TweenLoop {
  None,
  Restart,   // each cycle starts again from `from`
  PingPong,  // every other cycle runs back from `to`
};

class Tween : public Behaviour {
 public:
  std::string id;
  TweenTarget target = TweenTarget::Position;
  // The object whose property moves; this object when unset.
  Ref<GameObject> targetObject;
  TweenValue from;
  TweenValue to;
  // TextTyping: the text typed in, from nothing.
  std::string text;
  float duration = 1.f;
  float delay = 0.f;
  Ease ease = Ease::OutQuad;
  AnimationCurve curve;  // Ease::Custom: eased progress by linear progress, both 0..1
  bool ignoreTimeScale = false;
  // Restart each time the component is enabled. Off by default, so adding a tween from code
  // moves nothing until it is asked to play.
  bool playOnEnable = false;
  TweenLoop loop = TweenLoop::None;
  // Cycles played when looping; -1 loops for ever (and then the tween never completes).
  int loops = -1;
  // Raised when the tween reaches its end playing forward, or is completed.
  Event<> onComplete;

  // From the start, delay included; a finished tween plays again.
  void Restart();
  // Plays forward from where it stands; a finished tween stays finished.
  void Play();
  // Plays back toward `from` (no delay); at the start it stops. Raises nothing.
  void PlayBackwards();
  void Pause();
  // Jumps to the end and raises onComplete (once). An endless loop cannot be completed.
  void Complete();
  // Back to the start, stopped.
  void Rewind();

  bool isPlaying() const { return m_playing; }
  bool isComplete() const { return m_complete; }
  bool isBackwards() const { return m_backwards; }
  // Seconds since the start, delay included.
  double elapsed() const { return m_time; }

  // The same on every tween of this object that carries `tweenId`.
  void RestartById(const std::string& tweenId);
  void PlayById(const std::string& tweenId);
  void PlayBackwardsById(const std::string& tweenId);
  void CompleteById(const std::string& tweenId);
  // Every tween with `tweenId` on every object.
  void RestartAllById(const std::string& tweenId);

  void OnEnable() override;
  void OnDisable() override;

  // The tween step: advances by this frame's time.
  void Step(double gameDelta, double realDelta, std::int64_t frame);

  static void Describe(TypeInfo<Tween>& t);

 private:
  double Delay() const;  // a negative delay counts as none
  bool Endless() const;
  double TotalTime() const;
  // Linear progress through the current cycle, 0..1, at timeline time `time`.
  float CycleProgress(double time) const;
  void ApplyAt(double time);
  void Apply(float linearProgress);
  GameObject* TargetObject();
  void ReportSetupError(const std::string& what);
  void Started();

  double m_time = 0;
  bool m_playing = false;
  bool m_backwards = false;
  bool m_complete = false;
  std::int64_t m_startFrame = -1;
  bool m_reported = false;
};

template <>
struct EnumNames<TweenTarget> {
  static constexpr std::pair<TweenTarget, const char*> values[] = {
      {TweenTarget::Position, "Position"},     {TweenTarget::LocalPosition, "LocalPosition"},
      {TweenTarget::Rotation, "Rotation"},     {TweenTarget::LocalRotation, "LocalRotation"},
      {TweenTarget::Scale, "Scale"},           {TweenTarget::CanvasGroupAlpha, "CanvasGroupAlpha"},
      {TweenTarget::ImageColor, "ImageColor"}, {TweenTarget::GraphicAlpha, "GraphicAlpha"},
      {TweenTarget::ImageFill, "ImageFill"},   {TweenTarget::AnchoredPosition, "AnchoredPosition"},
      {TweenTarget::SizeDelta, "SizeDelta"},   {TweenTarget::TextTyping, "TextTyping"}};
};

template <>
struct EnumNames<TweenLoop> {
  static constexpr std::pair<TweenLoop, const char*> values[] = {{TweenLoop::None, "None"},
                                                                 {TweenLoop::Restart, "Restart"},
                                                                 {TweenLoop::PingPong, "PingPong"}};
};
