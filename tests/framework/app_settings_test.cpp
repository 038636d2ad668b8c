/*
 * These tests place an AppSettings in a scene and read its effects from the render pipeline, the
 * camera and the scalable buffers. One group checks the render scale fixed at creation, which is
 * why the screen size and the stored preference are set before the scene is loaded. The
 * DynamicResolution group then feeds frames of chosen lengths and follows the scale as it steps
 * down or up. The last test goes through scene JSON instead of setting fields in code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/AppSettings.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/device/screen.h"
#include "platform/persistence/preferences.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/render_pipeline.h"
#include "platform/rendering/scalable_buffer_manager.h"
#include "platform/ui/button.h"

using _Vantle::AppSettings;
using RenderRes = AppSettings::RenderRes;
using Framerate = AppSettings::Framerate;

namespace {

// Fields are set inside the scene build, before the creation step reads them.
AppSettings* PlaceSettings(World& world, RenderRes size, bool withCamera = true,
                           bool variable = false) {
  // The build callback fills this in by reference before LoadSceneNow returns. The scene owns the
  // object, so the pointer must not outlive the test's World.
  AppSettings* settings = nullptr;
  world.LoadSceneNow("Settings", [&] {
    if (withCamera) {
      GameObject* cam = GameObject::Create("Main Camera");
      // Camera::main() finds the camera by this tag; the DynamicResolution fixture relies on it.
      cam->tag = "MainCamera";
      cam->AddComponent<Camera>();
    }
    settings = GameObject::Create("AppSettings")->AddComponent<AppSettings>();
    settings->maxRenderSize = size;
    settings->variableResolution = variable;
  });
  return settings;
}

struct RenderScaleCase {
  int screenWidth;
  RenderRes size;
  float scale;
};

class RenderScale : public ::testing::TestWithParam<RenderScaleCase> {};

// Worked cases: 1280 / 1920 = 0.6667 and 1920 / 2560 = 0.75. A target wider than the screen, 2560
// on 1920, is cut to 1, and 1280 / 20000 = 0.064 is raised to 0.1. The tolerance of 1e-4 covers
// the four decimals in the table.
TEST_P(RenderScale, IsTheTargetWidthOverTheScreenWidthKeptWithinATenthAndOne) {
  const RenderScaleCase& c = GetParam();
  World world;
  Screen::SetResolution(c.screenWidth, 1080);
  AppSettings* settings = PlaceSettings(world, c.size);
  EXPECT_NEAR(GraphicsSettings::currentRenderPipeline()->renderScale(), c.scale, 1e-4);
  EXPECT_NEAR(settings->appliedRenderScale(), c.scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(AppSettings, RenderScale,
                         ::testing::Values(RenderScaleCase{1920, RenderRes::_720p, 0.6667f},
                                           RenderScaleCase{1920, RenderRes::_1440p, 1.f},
                                           RenderScaleCase{2560, RenderRes::_1080p, 0.75f},
                                           RenderScaleCase{20000, RenderRes::_720p, 0.1f},
                                           RenderScaleCase{1920, RenderRes::_Native, 1.f},
                                           // no screen width yet: nothing to divide by
                                           RenderScaleCase{0, RenderRes::_720p, 1.f}));

TEST(AppSettingsQuality, ThePreferenceArrivesOnlyAfterTheScaleIsSet) {
  World world;
  Screen::SetResolution(1920, 1080);
  // The value 2 turns maxRenderSize into _1080p, but only after the scale was taken from the _720p
  // set in the scene. In the opposite order the scale would be 1920 / 1920 = 1 instead of 0.6667.
  PlayerPrefs::SetInt("GraphicsSettings", 2);
  AppSettings* settings = PlaceSettings(world, RenderRes::_720p);
  EXPECT_NEAR(GraphicsSettings::currentRenderPipeline()->renderScale(), 1280.f / 1920.f, 1e-6);
  EXPECT_EQ(settings->maxRenderSize, RenderRes::_1080p);
}

TEST(AppSettingsBatcher, TogglesThePipelinesBatcher) {
  World world;
  AppSettings* settings = PlaceSettings(world, RenderRes::_720p);
  // Off first and then on, so each call's result is checked in both directions.
  settings->ToggleSRPBatcher(false);
  EXPECT_FALSE(GraphicsSettings::currentRenderPipeline()->useSRPBatcher());
  settings->ToggleSRPBatcher(true);
  EXPECT_TRUE(GraphicsSettings::currentRenderPipeline()->useSRPBatcher());
}

struct DynamicResolution : ::testing::Test {
  World world;
  AppSettings* settings = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    // A 1280 wide screen with a _720p target gives a render scale of 1. The size must be set
    // before the settings are created, and the camera can be fetched only once the scene exists.
    Screen::SetResolution(1280, 720);
    settings = PlaceSettings(world, RenderRes::_720p, true, true);
    camera = Camera::main();
  }
  // One frame of `ms` milliseconds; the scale it leaves.
  float Frame(double ms) {
    // Tick takes seconds, so 50 ms is passed as 0.05.
    world.Tick(ms / 1000.0);
    return settings->currentScale();
  }
};

TEST_F(DynamicResolution, SlowFramesStepDownToTheMinimumAndFastOnesBackToOne) {
  // Thirty frames a second allow about 33.3 ms, so 50 ms is too slow and 20 ms leaves room.
  settings->targetFramerate = Framerate::_30;
  std::vector<float> down, up;
  for (int i = 0; i < 7; ++i) down.push_back(Frame(50));
  for (int i = 0; i < 7; ++i) up.push_back(Frame(20));
  // Each slow frame takes off 0.1 until the fifth reaches the minimum of 0.5, where further slow
  // frames change nothing. The way back mirrors this and stops at 1.
  const std::vector<float> wantDown = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f};
  const std::vector<float> wantUp = {0.6f, 0.7f, 0.8f, 0.9f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < wantDown.size(); ++i) {
    EXPECT_NEAR(down[i], wantDown[i], 1e-5) << "slow frame " << i;
    EXPECT_NEAR(up[i], wantUp[i], 1e-5) << "fast frame " << i;
  }
  EXPECT_TRUE(camera->allowDynamicResolution());
}

TEST_F(DynamicResolution, TheBudgetFollowsTheTargetFrameRate) {
  struct Case {
    Framerate rate;
    double frameMs;
    float scale;  // after one frame from 1
  };
  // Each known rate allows 1000 / rate ms: 16 fits in 16.7 and 20 does not, 8 fits in 8.3 and 10
  // does not, and 34 just exceeds 33.3. A rate outside the enum's names has no budget, so even 500
  // ms keeps full scale.
  const std::vector<Case> cases = {
      {Framerate::_60, 16, 1.f},  {Framerate::_60, 20, 0.9f},
      {Framerate::_120, 8, 1.f},  {Framerate::_120, 10, 0.9f},
      {Framerate::_30, 34, 0.9f}, {static_cast<Framerate>(7), 500, 1.f}};
  for (const Case& c : cases) {
    // A known rate is restored before the recovery frames, so a case does not depend on the one
    // before it. Six fast frames are enough even from 0.5, which needs five steps.
    settings->targetFramerate = Framerate::_30;
    for (int i = 0; i < 6; ++i) Frame(1);  // back to full scale
    settings->targetFramerate = c.rate;
    EXPECT_NEAR(Frame(c.frameMs), c.scale, 1e-5)
        << "rate " << static_cast<int>(c.rate) << ", " << c.frameMs << " ms";
  }
}

TEST_F(DynamicResolution, TheAxisBiasSplitsTheScaleBetweenWidthAndHeight) {
  struct Case {
    float bias;
    float width;
    float height;
  };
  // One slow frame from 1 gives the scale 0.9.
  const std::vector<Case> cases = {
      {0.f, 0.9f, 1.f}, {0.5f, 0.9f, 0.9f}, {1.f, 1.f, 0.9f}, {0.25f, 0.9f, 0.95f}};
  for (const Case& c : cases) {
    settings->targetFramerate = Framerate::_30;
    for (int i = 0; i < 6; ++i) Frame(1);  // back to full scale
    settings->axisBias = c.bias;
    Frame(50);
    EXPECT_NEAR(ScalableBufferManager::widthScaleFactor(), c.width, 1e-5) << "bias " << c.bias;
    EXPECT_NEAR(ScalableBufferManager::heightScaleFactor(), c.height, 1e-5) << "bias " << c.bias;
  }
}

TEST_F(DynamicResolution, SwitchedOffKeepsTheCameraFlagOffAndTheBuffersAlone) {
  settings->variableResolution = false;
  // Counted from here, because frames or set-up before this point may already have resized the
  // buffers.
  const int resizes = ScalableBufferManager::resizeCount();
  for (int i = 0; i < 3; ++i) {
    // Raised again before each frame, so the check passes only if the settings clear the flag
    // every frame and not just once.
    camera->allowDynamicResolution(true);
    Frame(50);
    EXPECT_FALSE(camera->allowDynamicResolution());
  }
  EXPECT_EQ(ScalableBufferManager::resizeCount(), resizes);
  EXPECT_FLOAT_EQ(settings->currentScale(), 1.f);
}

TEST(AppSettingsNoCamera, DoesNothingPerFrame) {
  World world;
  AppSettings* settings = PlaceSettings(world, RenderRes::_720p, false, true);
  world.RunFrames(5, 0.05);
  // Compared with zero and not with an earlier count, so creation without a camera must not resize
  // either.
  EXPECT_EQ(ScalableBufferManager::resizeCount(), 0);
  EXPECT_FLOAT_EQ(settings->currentScale(), 1.f);
}

// Enum fields are given by name, and "#settings" refers to an object by its id. The button's click
// carries the fixed argument false to ToggleSRPBatcher.
const char* kSettingsScene = R"({"objects": [
  {"id": "settings", "name": "Settings", "components": [{"type": "AppSettings", "fields": {
    "maxRenderSize": "_1440p", "variableResolution": true, "axisBias": 0.25, "minScale": 0.3,
    "targetFramerate": "_60"}}]},
  {"id": "batch", "name": "Batch", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#settings", "component": "AppSettings", "method": "ToggleSRPBatcher", "arg": false}]}}]}
]})";

TEST(AppSettingsContent, ScenesSetTheRenderSizesByName) {
  World world;
  Screen::SetResolution(3840, 2160);
  LogCapture log;
  world.LoadSceneNow("Settings", [&] {
    SceneReader(world, "scenes/Settings.json").Build(nlohmann::json::parse(kSettingsScene));
  });
  // Checked first, with the first log text as the message, so a content error is reported as such
  // before any field comparison fails.
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
  AppSettings* settings = AppSettings::Instance();
  // 2560 / 3840 = 0.6667 comes out only if the reader has set maxRenderSize before the creation
  // step computes the scale.
  EXPECT_NEAR(GraphicsSettings::currentRenderPipeline()->renderScale(), 2560.f / 3840.f, 1e-6);
  EXPECT_EQ(settings->targetFramerate, Framerate::_60);
  EXPECT_TRUE(settings->variableResolution);
  EXPECT_FLOAT_EQ(settings->axisBias, 0.25f);
  EXPECT_FLOAT_EQ(settings->minScale, 0.3f);
  // Runs the call wired up in the JSON, which proves that the reference, method name and argument
  // were all resolved.
  GameObject::Find("Batch")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(GraphicsSettings::currentRenderPipeline()->useSRPBatcher());
}

}  // namespace
