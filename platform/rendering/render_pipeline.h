#pragma once
// The render pipeline settings: render scale and batcher, kept as state.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// The render pipeline asset: the resolution the scene is drawn at relative to the screen, and
// whether draws are batched by the pipeline's batcher.
class RenderPipelineSettings : public ScriptableObject {
 public:
  float renderScale() const { return m_renderScale; }
  // Kept within 0.1..2, as the pipeline accepts.
  void renderScale(float value);
  bool useSRPBatcher() const { return m_useSRPBatcher; }
  void useSRPBatcher(bool value) { m_useSRPBatcher = value; }

  static void Describe(TypeInfo<RenderPipelineSettings>& t);

 private:
  float m_renderScale = 1.f;
  bool m_useSRPBatcher = true;
};

// Project graphics settings of the current World.
struct GraphicsSettings {
  // The pipeline asset in use: the one set with defaultRenderPipeline, else the World's own
  // built-in asset. Null only without a World.
  static RenderPipelineSettings* currentRenderPipeline();
  static RenderPipelineSettings* defaultRenderPipeline() { return currentRenderPipeline(); }
  // Null goes back to the built-in asset.
  static void defaultRenderPipeline(RenderPipelineSettings* asset);
};
