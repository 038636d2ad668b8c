/*
 * Steps a playing director through chosen times and compares the input weights that reach the
 * track's mixer with values worked out by hand. Each check sets the time, ticks the World once,
 * then reads what the probe mixer wrote to the shared record under the track name "P". Content
 * errors are checked before Play, so a bad asset fails as such and not as a wrong weight.
 */
#include <gtest/gtest.h>

#include "timeline_probe.h"

namespace {

struct WeightCase {
  double t;
  std::vector<float> weights;
};

class TimelineWeights : public TimelineTest {
 protected:
  // The size check guards the indexing below it: if the mixer never ran, the map lookup yields an
  // empty entry and the helper stops there. ASSERT_EQ leaves only this helper, not the test that
  // called it.
  void ExpectWeights(PlayableDirector& director, const std::vector<WeightCase>& cases) {
    for (const WeightCase& c : cases) {
      SCOPED_TRACE("t = " + std::to_string(c.t));
      ShowAt(director, c.t);
      const ProbeFrame& seen = Probes().tracks["P"];
      ASSERT_EQ(seen.weights.size(), c.weights.size());
      for (std::size_t i = 0; i < c.weights.size(); ++i)
        EXPECT_NEAR(seen.weights[i], c.weights[i], 1e-5) << "clip " << i;
    }
  }
};

// The ease-in-out curve the weights follow: 3u^2 - 2u^3.
float Ease(double u) {
  // u is the elapsed fraction of the ease, 0 to 1, and is not clamped. Ease(0.25) = 0.0625 * 2.5 =
  // 0.15625. The curve is symmetric, Ease(1 - u) = 1 - Ease(u), so a rising and a falling weight
  // over the same span add up to one.
  return static_cast<float>(u * u * (3 - 2 * u));
}

// The clip runs from 1 to 3, so it rises over 1 to 1.5 and falls over 2 to 3. At 1.125 a quarter
// of the ease-in has passed, hence Ease(0.25).
TEST_F(TimelineWeights, EasesRiseAndFallBetweenTheClipsEdges) {
  PlayableDirector* director =
      Stage(R"([{"type": "ProbeTrack", "name": "P", "clips": [
      {"start": 1, "duration": 2, "easeIn": 0.5, "easeOut": 1}]}])",
            R"("bindings": {"P": "#target"}, "extrapolationMode": "Hold")");
  ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
  director->Play();
  ExpectWeights(*director, {{0.5, {0.f}},
                            {1.0, {0.f}},  // the first instant of an ease-in
                            {1.25, {0.5f}},
                            {1.125, {Ease(0.25)}},
                            {1.5, {1.f}},  // ease-in done
                            {2.0, {1.f}},  // ease-out begins
                            {2.5, {0.5f}},
                            {3.0, {0.f}}});  // the clip's last instant
}

TEST_F(TimelineWeights, AnOverlapBlendsTheTwoClipsToASumOfOne) {
  // The overlap replaces the eases on its sides; the outer ease-in stays.
  PlayableDirector* director = Stage(R"([{"type": "ProbeTrack", "name": "P", "clips": [
      {"start": 1.5, "duration": 2, "easeIn": 0.3, "fields": {"label": "b"}},
      {"start": 0, "duration": 2, "easeIn": 0.5, "easeOut": 0.2, "fields": {"label": "a"}}]}])",
                                     R"("bindings": {"P": "#target"})");
  ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
  director->Play();
  // Clips are in start order: a, then b.
  ExpectWeights(*director, {{0.25, {0.5f, 0.f}},
                            {1.0, {1.f, 0.f}},
                            {1.5, {1.f, 0.f}},
                            {1.625, {1 - Ease(0.25), Ease(0.25)}},
                            {1.75, {0.5f, 0.5f}},
                            {1.9, {1 - Ease(0.8), Ease(0.8)}},
                            {2.0, {0.f, 1.f}},
                            {3.0, {0.f, 1.f}}});
  // Adding 0.05 repeatedly is inexact, so this loop may or may not sample 2.0 itself; the table
  // above covers that instant.
  for (double t = 1.5; t <= 2.0; t += 0.05) {
    ShowAt(*director, t);
    const auto& w = Probes().tracks["P"].weights;
    EXPECT_NEAR(w[0] + w[1], 1.f, 1e-5) << "t = " << t;
  }
}

// While held, the first clip keeps weight 1 and its local time stays within 0 to 1: time 0 gives
// 0, not -1, and time 2.5 gives 1, not 1.5. The second clip takes over at 3 without a blend.
TEST_F(TimelineWeights, AHeldClipShowsItsEdgeFrameAcrossTheGap) {
  PlayableDirector* director = Stage(R"([{"type": "ProbeTrack", "name": "P", "clips": [
      {"start": 1, "duration": 1, "preExtrapolation": "Hold", "postExtrapolation": "Hold"},
      {"start": 3, "duration": 1}]}])",
                                     R"("bindings": {"P": "#target"})");
  ASSERT_EQ(ContentErrorCount(), 0) << log.Texts().front();
  director->Play();
  struct Case {
    double t;
    std::vector<float> weights;
    double firstLocalTime;
  };
  for (const Case& c : std::vector<Case>{{0.0, {1.f, 0.f}, 0.0},
                                         {1.5, {1.f, 0.f}, 0.5},
                                         {2.5, {1.f, 0.f}, 1.0},
                                         {3.0, {0.f, 1.f}, 1.0},
                                         {3.5, {0.f, 1.f}, 1.0}}) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    ShowAt(*director, c.t);
    const ProbeFrame& seen = Probes().tracks["P"];
    EXPECT_EQ(seen.weights, c.weights);
    EXPECT_DOUBLE_EQ(seen.localTimes[0], c.firstLocalTime);
  }
}

}  // namespace
