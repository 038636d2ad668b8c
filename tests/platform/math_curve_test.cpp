/*
 * Checks curve evaluation, the rules for adding, moving and removing keys, and colour blending and
 * conversion to bytes. Bad keys are fed in while a log capture is active, so both the unchanged
 * curve and the message can be tested.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"

namespace {
TEST(MathCurve, FactoriesAndClampingOutsideTheKeys) {
  const struct {
    AnimationCurve curve;
    float t, value;
  } cases[] = {
      {AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f), 1.f, 5.f},
      {AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f), 0.5f, 2.5f},
      {AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f), -1.f, 0.f},
      {AnimationCurve::Linear(0.f, 0.f, 2.f, 10.f), 3.f, 10.f},
      {AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.5f, 0.5f},
      {AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.25f, 0.15625f},  // slow start
      {AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f), 0.75f, 0.84375f},
      {AnimationCurve::Constant(0.f, 1.f, 4.f), 0.3f, 4.f},
      {AnimationCurve::Linear(1.f, 3.f, 1.f, 9.f), 5.f, 3.f},  // zero span: one key
      {AnimationCurve(), 0.5f, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-5f) << c.t;
}

TEST(MathCurve, KeysStaySortedAndUniqueAndStepsHold) {
  // Adding time 0 after time 1 returns index 0 and shifts the earlier key to index 1. A taken time
  // returns -1 and keeps the old value, 10.
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1.f, 10.f), 0);
  EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
  EXPECT_EQ(curve.AddKey(1.f, 99.f), -1);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[1].value, 10.f);

  const float inf = std::numeric_limits<float>::infinity();
  // The infinite outgoing tangent turns the segment into a step: it holds 1 until the next key's
  // time is reached.
  AnimationCurve step({Keyframe(0.f, 1.f, 0.f, inf), Keyframe(1.f, 2.f, 0.f, 0.f)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 2.f);

  LogCapture cap;
  curve.RemoveKey(5);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(1.f, 5.f)), -1);  // time taken: unchanged
  EXPECT_EQ(curve[0].value, 0.f);
  EXPECT_EQ(cap.Count("key index out of range"), 1u);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN cannot be ordered among key times, so that key is dropped and one of two remains.
  EXPECT_EQ(AnimationCurve({Keyframe(nan, 1.f), Keyframe(0.f, 2.f)}).length(), 1);
  EXPECT_TRUE(cap.Contains("NaN time ignored"));
}

TEST(MathColor, LerpClampsAndBytesRound) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.f), Color::white());
  // Channels are clamped, then rounded: 0.5 * 255 = 127.5 becomes 128, -1 becomes 0 and 2 becomes
  // 255.
  EXPECT_EQ(Color32(Color(1.f, 0.5f, -1.f, 2.f)), Color32(255, 128, 0, 255));
  // Scaling includes alpha, which defaults to 1 and becomes 0.5.
  EXPECT_EQ(Color(2.f, 2.f, 2.f) * 0.5f, Color(1.f, 1.f, 1.f, 0.5f));
}
}  // namespace
