#pragma once
// Render resolution and frame-time budget of the device.
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Camera;

namespace _Vantle {

// Render settings of the device: the render scale from a target resolution, set once at
// creation, and a dynamic-resolution scale stepped each frame to hold a frame-time budget.
class AppSettings : public Behaviour {
 public:
  enum class RenderRes { _Native = 0, _1440p = 1, _1080p = 2, _720p = 3 };
  enum class Framerate { _30 = 0, _60 = 1, _120 = 2 };

  // The main camera found when the last instance was created.
  static Ref<Camera> MainCamera;

  RenderRes maxRenderSize = RenderRes::_720p;
  bool variableResolution = false;
  float axisBias = 0.5f;  // 0..1: 0 scales only the width, 1 only the height
  float minScale = 0.5f;
  Framerate targetFramerate = Framerate::_30;

  // The last created instance.
  static AppSettings* Instance();

  void Awake() override;
  void Update() override;

  void ToggleSRPBatcher(bool enabled);

  // Target width in pixels of a render size; the screen's width for _Native and unknown values.
  static int TargetWidth(RenderRes res, int screenWidth);
  // Target width over screen width, kept within 0.1..1; 1 for a screen without width.
  static float RenderScaleFor(RenderRes res, int screenWidth);
  // Milliseconds per frame of a frame rate; 0 for unknown values.
  static float FrameBudgetMs(Framerate rate);
  // The graphics-quality preference's render size: 2 is 1080p, anything else 720p.
  static RenderRes RenderSizeForQuality(int quality);

  float currentScale() const { return currentDynamicScale; }
  float appliedRenderScale() const { return maxScale; }

  static void Describe(TypeInfo<AppSettings>& t);

 private:
  void SetRenderScale();
  void StepDynamicResolution();

  static Ref<AppSettings> _Instance;
  float currentDynamicScale = 1.f;
  float maxScale = 1.f;
};

}  // namespace _Vantle

template <>
struct EnumNames<_Vantle::AppSettings::RenderRes> {
  using R = _Vantle::AppSettings::RenderRes;
  static constexpr std::pair<R, const char*> values[] = {
      {R::_Native, "_Native"}, {R::_1440p, "_1440p"}, {R::_1080p, "_1080p"}, {R::_720p, "_720p"}};
};

template <>
struct EnumNames<_Vantle::AppSettings::Framerate> {
  using F = _Vantle::AppSettings::Framerate;
  static constexpr std::pair<F, const char*> values[] = {
      {F::_30, "_30"}, {F::_60, "_60"}, {F::_120, "_120"}};
};
