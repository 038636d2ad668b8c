/*
 * Checks the static settings classes for quality, render pipeline, dynamic resolution and scene
 * lighting. They take no world argument, yet their values go with the current world, so each test
 * creates a World first, and two of them end one and start another to see the values reset.
 * Out-of-range input is either refused with a log line or clamped, depending on the setting.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/rendering/quality_settings.h"
#include "platform/rendering/render_pipeline.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/scalable_buffer_manager.h"

namespace {

TEST(QualityLevels, SetLevelsAreRecordedAndABadIndexIsRefused) {
  World world;
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

  QualitySettings::SetQualityLevel(0, true);
  QualitySettings::SetQualityLevel(1, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  ASSERT_EQ(QualitySettings::changes().size(), 2u);
  EXPECT_TRUE(QualitySettings::changes()[0].applyExpensiveChanges);
  EXPECT_FALSE(QualitySettings::changes()[1].applyExpensiveChanges);

  // The valid range here is 0 to 2, so -1 and 3 sit just outside each end. A refused call changes
  // neither the level nor the list of changes.
  for (int bad : {-1, 3}) {
    LogCapture log;
    QualitySettings::SetQualityLevel(bad);
    EXPECT_TRUE(log.Contains("no quality level " + std::to_string(bad)));
  }
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::changes().size(), 2u);

  QualitySettings::SetNames({"Only"});
  // With one name left, the current level 1 no longer exists and drops to 0, the last valid index.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(RenderPipeline, EachWorldStartsWithItsOwnBuiltInAsset) {
  {
    World world;
    RenderPipelineSettings* pipeline = GraphicsSettings::currentRenderPipeline();
    ASSERT_NE(pipeline, nullptr);
    EXPECT_EQ(pipeline->renderScale(), 1.f);
    EXPECT_TRUE(pipeline->useSRPBatcher());
    pipeline->renderScale(0.05f);
    EXPECT_EQ(pipeline->renderScale(), 0.1f);
    pipeline->renderScale(0.6667f);
    pipeline->useSRPBatcher(false);

    RenderPipelineSettings custom;
    GraphicsSettings::defaultRenderPipeline(&custom);
    EXPECT_EQ(GraphicsSettings::currentRenderPipeline(), &custom);
    // Null selects the built-in asset again, with the 0.6667 set on it intact. It also lets go of
    // custom before that local is destroyed.
    GraphicsSettings::defaultRenderPipeline(nullptr);
    EXPECT_EQ(GraphicsSettings::currentRenderPipeline(), pipeline);
    EXPECT_FLOAT_EQ(pipeline->renderScale(), 0.6667f);
  }
  World next;
  EXPECT_EQ(GraphicsSettings::currentRenderPipeline()->renderScale(), 1.f);
  EXPECT_TRUE(GraphicsSettings::currentRenderPipeline()->useSRPBatcher());
}

TEST(DynamicResolution, BufferFactorsReadBackClampedAndCountResizes) {
  World world;
  EXPECT_EQ(ScalableBufferManager::widthScaleFactor(), 1.f);
  EXPECT_EQ(ScalableBufferManager::resizeCount(), 0);
  ScalableBufferManager::ResizeBuffers(0.7f, 0.3f);
  EXPECT_FLOAT_EQ(ScalableBufferManager::widthScaleFactor(), 0.7f);
  EXPECT_FLOAT_EQ(ScalableBufferManager::heightScaleFactor(), 0.3f);
  // Each factor is clamped to 0..1 separately, so 1.5 reads back as 1 and -1 as 0; the call still
  // counts as a resize.
  ScalableBufferManager::ResizeBuffers(1.5f, -1.f);
  EXPECT_EQ(ScalableBufferManager::widthScaleFactor(), 1.f);
  EXPECT_EQ(ScalableBufferManager::heightScaleFactor(), 0.f);
  EXPECT_EQ(ScalableBufferManager::resizeCount(), 2);
}

TEST(SceneLighting, IsPerWorld) {
  {
    World world;
    RenderSettings::fog(true);
    RenderSettings::ambientLight(Color::red());
  }
  World next;
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_NE(RenderSettings::ambientLight(), Color::red());
}

}  // namespace
