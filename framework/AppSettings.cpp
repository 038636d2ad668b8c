/*
 * Handles two separate scales. Awake computes a fixed one from maxRenderSize and gives it to the
 * render pipeline; Update moves a dynamic one up or down by a step, depending on how the last
 * frame compares with the budget, and sends it to the buffer manager as width and height factors.
 * The dynamic scale carries over from frame to frame, so each step builds on the last.
 */
#include "framework/AppSettings.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/screen.h"
#include "platform/math/mathf.h"
#include "platform/persistence/preferences.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/render_pipeline.h"
#include "platform/rendering/scalable_buffer_manager.h"

namespace _Vantle {

namespace {
constexpr float kMinRenderScale = 0.1f;
constexpr float kDynamicStep = 0.1f;
}  // namespace

Ref<AppSettings> AppSettings::_Instance;
Ref<Camera> AppSettings::MainCamera;

AppSettings* AppSettings::Instance() {
  return _Instance.get();
}

void AppSettings::Awake() {
  _Instance = Ref<AppSettings>(this);
  // Looked up only here; while this reference is empty, StepDynamicResolution does nothing.
  MainCamera = Ref<Camera>(Camera::main());
  SetRenderScale();
}

void AppSettings::Update() {
  StepDynamicResolution();
}

int AppSettings::TargetWidth(RenderRes res, int screenWidth) {
  switch (res) {
    case RenderRes::_1440p:
      return 2560;
    case RenderRes::_1080p:
      return 1920;
    case RenderRes::_720p:
      return 1280;
    default:
      return screenWidth;
  }
}

float AppSettings::RenderScaleFor(RenderRes res, int screenWidth) {
  // A screen that reports no width yet has nothing to scale against.
  if (screenWidth <= 0) return 1.f;
  // For 1280 on a 2560 wide screen this gives 0.5; 2560 on a 1920 wide screen gives 1.33, which
  // the clamp lowers to 1, so nothing is rendered above screen width.
  float scale = static_cast<float>(TargetWidth(res, screenWidth)) / static_cast<float>(screenWidth);
  return std::clamp(scale, kMinRenderScale, 1.f);
}

float AppSettings::FrameBudgetMs(Framerate rate) {
  switch (rate) {
    case Framerate::_30:
      return 1000.f / 30.f;
    case Framerate::_60:
      return 1000.f / 60.f;
    case Framerate::_120:
      return 1000.f / 120.f;
  }
  return 0.f;
}

AppSettings::RenderRes AppSettings::RenderSizeForQuality(int quality) {
  return quality == 2 ? RenderRes::_1080p : RenderRes::_720p;
}

void AppSettings::SetRenderScale() {
  float scale = RenderScaleFor(maxRenderSize, Screen::width());
  maxScale = scale;
  if (RenderPipelineSettings* pipeline = GraphicsSettings::currentRenderPipeline())
    pipeline->renderScale(scale);
  else
    Log::Error("AppSettings: no render pipeline to set the render scale on");
  // The quality preference is taken in after the scale is set, so it does not change it.
  maxRenderSize = RenderSizeForQuality(PlayerPrefs::GetInt("GraphicsSettings"));
}

void AppSettings::StepDynamicResolution() {
  Camera* camera = MainCamera.get();
  if (!camera) return;
  if (!variableResolution) {
    // currentDynamicScale is left alone, so turning variableResolution on again resumes from the
    // last scale.
    camera->allowDynamicResolution(false);
    return;
  }
  camera->allowDynamicResolution(true);

  float budget = FrameBudgetMs(targetFramerate);
  float step = 0.f;
  // At _30 the budget is 33.3 ms: a 25 ms frame raises the scale by 0.1 and a 40 ms frame lowers
  // it by 0.1. With no budget the step stays 0.
  if (budget > 0.f) step = Time::deltaTime() * 1000.f <= budget ? kDynamicStep : -kDynamicStep;

  float s = currentDynamicScale + step;
  // The lower bound is tested first, so a minScale above 1 wins over the cap; std::clamp would be
  // undefined with such bounds.
  s = s < minScale ? minScale : std::min(s, 1.f);
  currentDynamicScale = s;

  // At axisBias 0.5 both factors equal s. At 0.75 with s 0.8, the width takes half the reduction
  // and becomes 0.9, while the height takes all of it and becomes 0.8.
  float widthFactor = 1.f + (s - 1.f) * Mathf::Clamp01(2.f * (1.f - axisBias));
  float heightFactor = 1.f + (s - 1.f) * Mathf::Clamp01(2.f * axisBias);
  ScalableBufferManager::ResizeBuffers(widthFactor, heightFactor);
}

void AppSettings::ToggleSRPBatcher(bool enabled) {
  RenderPipelineSettings* pipeline = GraphicsSettings::currentRenderPipeline();
  if (!pipeline) {
    Log::Error("AppSettings.ToggleSRPBatcher: no render pipeline");
    return;
  }
  pipeline->useSRPBatcher(enabled);
}

void AppSettings::Describe(TypeInfo<AppSettings>& t) {
  t.field("maxRenderSize", &AppSettings::maxRenderSize)
      .field("variableResolution", &AppSettings::variableResolution)
      .field("axisBias", &AppSettings::axisBias)
      .field("minScale", &AppSettings::minScale)
      .field("targetFramerate", &AppSettings::targetFramerate)
      .method<void(bool)>("ToggleSRPBatcher", &AppSettings::ToggleSRPBatcher);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AppSettings, AppSettings);
