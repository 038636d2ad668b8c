// The opacity step every fade takes once a frame: where it lands, when it arrives, and that a
// stopped clock or a speed of 0 or below leaves the opacity alone.
#include <gtest/gtest.h>

#include <limits>

#include "framework/AlphaStep.h"
#include "platform/core.h"
#include "platform/ui/canvas_group.h"

using _Vantle::StepAlphaToward;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct AlphaStep : ::testing::Test {
  World world;
  CanvasGroup* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
};

TEST_F(AlphaStep, OneStepMovesByTheStepOrLandsOnTheTarget) {
  struct Case {
    const char* name;
    float start, target, maxDelta, expected;
  };
  const Case cases[] = {
      {"up by one step", 0.f, 1.f, 0.25f, 0.25f},
      {"down by one step", 1.f, 0.f, 0.25f, 0.75f},
      {"a step past the target lands on it", 0.9f, 1.f, 0.25f, 1.f},
      {"a step exactly to the target", 0.5f, 0.f, 0.5f, 0.f},
      {"a rounding hair short still lands", 0.f, 0.5f, 0.5f - 5e-7f, 0.5f},
      {"more than a rounding hair short does not", 0.f, 0.5f, 0.49f, 0.49f},
      {"already there stays", 1.f, 1.f, 0.25f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group->alpha(c.start);
    StepAlphaToward(*group, c.target, c.maxDelta);
    EXPECT_FLOAT_EQ(group->alpha(), c.expected);
  }
}

// A stopped clock or a speed of 0 or below must neither arrive (even within rounding of the
// target) nor push the opacity away from the target.
TEST_F(AlphaStep, AStepOfZeroOrBelowLeavesTheOpacityAlone) {
  const float steps[] = {0.f, -0.25f, -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  for (float step : steps) {
    for (float start : {0.3f, 1.f - 5e-7f}) {
      SCOPED_TRACE(testing::Message() << "step " << step << " from " << start);
      group->alpha(start);
      StepAlphaToward(*group, 1.f, step);
      EXPECT_EQ(group->alpha(), start);
    }
  }
}

// Frame steps summed in float miss a round target by rounding; the fade still ends on the
// frame its speed predicts, never one late.
TEST_F(AlphaStep, AFadeEndsOnTheFrameItsSpeedPredicts) {
  struct Case {
    float speed;
    int frames;
  };
  const Case cases[] = {{0.25f, 240}, {0.5f, 120}, {1.f, 60}, {1.5f, 40},
                        {2.f, 30},    {3.f, 20},   {4.f, 15}, {6.f, 10}};
  for (const Case& c : cases) {
    for (float target : {0.f, 1.f}) {
      SCOPED_TRACE(testing::Message() << "speed " << c.speed << " toward " << target);
      group->alpha(1.f - target);
      for (int frame = 1; frame < c.frames; ++frame) {
        StepAlphaToward(*group, target, kFrame * c.speed);
        ASSERT_NE(group->alpha(), target) << "arrived early, at frame " << frame;
      }
      StepAlphaToward(*group, target, kFrame * c.speed);
      EXPECT_EQ(group->alpha(), target);
    }
  }
}

}  // namespace
