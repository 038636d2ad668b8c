/*
 * Checks the Random facade by swapping its source for a scripted one whose answers are queued in
 * advance, so range ends and clamping can be hit exactly. Draws pass from the facade to the
 * current source, which takes queued values before its fallback. The seeded generator is then
 * tested for repeatability and for staying within its bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/math/random.h"

namespace {
// Every test leaves the facade on its default source.
class MathRandom : public ::testing::Test {
 protected:
  void SetUp() override { Random::SetSource(&scripted); }
  void TearDown() override { Random::SetSource(nullptr); }
  ScriptedRandom scripted;
};

TEST_F(MathRandom, FloatRangeReachesBothEnds) {
  scripted.PushUnit(0.0);
  scripted.PushUnit(1.0);
  scripted.PushUnit(0.5);
  EXPECT_EQ(Random::Range(2.f, 5.f), 2.f);
  EXPECT_EQ(Random::Range(2.f, 5.f), 5.f);
  // A unit value is a position between the ends: 2 + 0.5 * 3 = 3.5.
  EXPECT_EQ(Random::Range(2.f, 5.f), 3.5f);
  scripted.PushUnit(1.0);
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);  // exactly max, not a rounding away from it
  scripted.PushUnit(1.0);
  EXPECT_EQ(Random::value(), 1.f);
}

TEST_F(MathRandom, IntRangesFollowTheirBounds) {
  struct Case {
    int pushed, min, max;
    int exclusive, inclusive;
  };
  // Pushed integers are clamped into the range: 99 in -3..3 gives 2 when max is excluded and 3
  // when it is included.
  const Case cases[] = {
      {0, 0, 10, 0, 0},    {9, 0, 10, 9, 9},  {10, 0, 10, 9, 10},  // max only when inclusive
      {-5, -3, 3, -3, -3}, {99, -3, 3, 2, 3},
  };
  for (const auto& c : cases) {
    // Each call consumes one queued value, so the same number is pushed again for the inclusive
    // call.
    scripted.PushInt(c.pushed);
    EXPECT_EQ(Random::Range(c.min, c.max), c.exclusive) << c.pushed;
    scripted.PushInt(c.pushed);
    EXPECT_EQ(Random::RangeInclusive(c.min, c.max), c.inclusive) << c.pushed;
  }
  // An empty range gives its bound without drawing.
  scripted.PushInt(42);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(scripted.PendingInts(), 1u);
  // A swapped pair draws from (max, min].
  EXPECT_EQ(Random::Range(10, 0), 10);  // the queued 42, clamped to the top
  scripted.PushInt(0);
  // Min is the excluded end of a swapped pair, so 0 is lifted to 1.
  EXPECT_EQ(Random::Range(10, 0), 1);
  // The queue is empty, so the minimum comes back. Computing max + 1 as an int would overflow
  // here.
  EXPECT_EQ(Random::RangeInclusive(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST_F(MathRandom, EmptyScriptAnswersMinimumOrFallbackSeed) {
  EXPECT_EQ(Random::value(), 0.f);
  EXPECT_EQ(Random::Range(3, 8), 3);

  ScriptedRandom a(7);
  ScriptedRandom b(7);
  SeededRandom reference(7);
  for (int i = 0; i < 5; ++i) {
    const double u = a.NextUnit();
    EXPECT_EQ(u, b.NextUnit());
    // With a seed, an empty script continues as the seeded generator does, value for value.
    EXPECT_EQ(u, reference.NextUnit());
  }
  a.PushUnit(0.25);
  EXPECT_EQ(a.NextUnit(), 0.25);  // queued values come first
}

TEST_F(MathRandom, DefaultSourceIsRestoredAndReseedable) {
  Random::SetSource(nullptr);
  Random::InitState(123);
  const float first = Random::value();
  const int firstInt = Random::Range(0, 1000);
  // Reseeding rewinds the sequence, so the draws must be repeated in the same order to match.
  Random::InitState(123);
  EXPECT_EQ(Random::value(), first);
  EXPECT_EQ(Random::Range(0, 1000), firstInt);

  SeededRandom own(5);
  Random::SetSource(&own);
  EXPECT_EQ(&Random::Source(), &own);
  Random::SetSource(nullptr);
  EXPECT_NE(&Random::Source(), &own);
}

TEST_F(MathRandom, SeededSourceCoversItsRangesAndNeverLeavesThem) {
  SeededRandom r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.NextInt(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const double u = r.NextUnit();
    ASSERT_GE(u, 0.0);
    ASSERT_LE(u, 1.0);
  }
  // The five values -2 to 2 all turn up; 3 is excluded.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.NextInt(4, 4), 4);
  EXPECT_EQ(r.NextInt(4, 1), 4);
  // The width of this range doesn't fit in an int.
  const int wide = r.NextInt(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST_F(MathRandom, UnitShapesStayInsideEvenWithScriptedExtremes) {
  Random::SetSource(nullptr);
  Random::InitState(9);
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.f + 1e-6f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
  }
  // A source stuck at one value must not hang the draw.
  Random::SetSource(&scripted);
  EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.f);
  for (int i = 0; i < 3; ++i) scripted.PushUnit(1.0);
  EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.f + 1e-6f);
}
}  // namespace
