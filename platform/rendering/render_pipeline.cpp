/*
 * Keeps one built-in pipeline settings object per World and an optional chosen asset that takes
 * its place. Reads resolve the choice on each call, so clearing it takes effect at once.
 */
#include "platform/rendering/render_pipeline.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace {
struct PipelineState : WorldServiceOf<PipelineState> {
  explicit PipelineState(World&) { builtIn.name = "RenderPipeline"; }
  RenderPipelineSettings builtIn;
  Ref<RenderPipelineSettings> chosen;
};
PipelineState* State() {
  return PipelineState::Current();
}
}  // namespace

void RenderPipelineSettings::renderScale(float value) {
  // A value of 3 is stored as 2, and 0 as 0.1.
  m_renderScale = Mathf::Clamp(value, 0.1f, 2.f);
}

void RenderPipelineSettings::Describe(TypeInfo<RenderPipelineSettings>& t) {
  t.field("renderScale", &RenderPipelineSettings::m_renderScale)
      .field("useSRPBatcher", &RenderPipelineSettings::m_useSRPBatcher);
}
REGISTER_TYPE(RenderPipelineSettings);

RenderPipelineSettings* GraphicsSettings::currentRenderPipeline() {
  PipelineState* s = State();
  if (!s) return nullptr;
  // The reference reads null when nothing was chosen, which leads to the built-in object below;
  // that one is owned by the World's state, not the caller.
  if (RenderPipelineSettings* chosen = s->chosen.get()) return chosen;
  return &s->builtIn;
}

void GraphicsSettings::defaultRenderPipeline(RenderPipelineSettings* asset) {
  if (PipelineState* s = State()) s->chosen = asset;
}
