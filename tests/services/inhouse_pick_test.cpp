/*
 * Checks the weighted draw with a scripted random number, filling the app list by hand so that
 * nothing is loaded. The weights lie end to end on a line from 0 to their total, and an app is
 * picked when the draw falls strictly inside its stretch. A draw that hits a boundary picks the
 * first app and logs a message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/inhouse_rig.h"

namespace {

constexpr const char* kNoPick =
    "Item couldn't be picked... Be sure that you have at least one Promo Game";
constexpr const char* kNegative =
    "You can't have negative weight on an item. Reseting item's weight to 0.";

// Apps "a", "b", ... with the given weights; none means the entry had no weight holder.
struct PickRig : InHouseRig {
  explicit PickRig(const std::vector<std::optional<float>>& weights) {
    char id = 'a';
    for (const std::optional<float>& w : weights) {
      auto item = std::make_shared<AppItem>();
      item->Id = std::string(1, id++);
      // An empty optional leaves the holder absent, which is a different input from a weight of 0.
      if (w) item->m_Probability = AdWeight{*w};
      placement->Apps.push_back(item);
    }
  }
  // The id picked when the draw lands on `draw` of the weight line [0, total].
  std::string PickAt(float draw, float total) {
    // The queue takes a fraction of the line, so a draw of 2 on a total of 4 is pushed as 0.5. A
    // total of 0 pushes 0 to avoid dividing by it.
    random.PushUnit(total > 0 ? draw / total : 0);
    return placement->GetRandomAd()->Id;
  }
};

struct DrawCase {
  float draw;
  std::string picked;
  bool fallback;
};

// App "a" owns the stretch from 0 to 1 and "b" from 1 to 4, which is 75 percent. The draws 0, 1
// and 4 hit boundaries, so "a" comes from the fallback there.
TEST(InHousePick, WeightsOneAndThreeOwnOpenIntervals) {
  const std::vector<DrawCase> cases = {
      {0.5f, "a", false}, {2.f, "b", false}, {1.f, "a", true}, {4.f, "a", true}, {0.f, "a", true}};
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.draw);
    PickRig rig({1.f, 3.f});
    EXPECT_EQ(rig.PickAt(c.draw, 4), c.picked);
    EXPECT_EQ(rig.log.Count(kNoPick), c.fallback ? 1u : 0u);
    const AdWeight& second = *rig.placement->Apps[1]->m_Probability;
    EXPECT_FLOAT_EQ(second.m_ChanceRangeFrom, 1);
    EXPECT_FLOAT_EQ(second.m_ChanceRangeTo, 4);
    EXPECT_FLOAT_EQ(second.m_ChancePercent, 75);
  }
}

TEST(InHousePick, AllWeightsZeroShowTheFirstAppEveryTime) {
  PickRig rig({0.f, 0.f});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.PickAt(0, 0), "a");
  EXPECT_EQ(rig.log.Count(kNoPick), 3u);
}

TEST(InHousePick, NegativeWeightIsResetOnceAndNeverPicked) {
  // The -2 becomes 0, so the total is 1 and not -1. The reset is stored in the item, which is why
  // the second pick logs nothing.
  PickRig rig({-2.f, 1.f});
  EXPECT_EQ(rig.PickAt(0.5f, 1), "b");
  EXPECT_EQ(rig.PickAt(0.5f, 1), "b");
  EXPECT_EQ(rig.log.Count(kNegative), 1u);
  EXPECT_EQ(rig.placement->Apps[0]->m_Probability->m_ChanceWeight, 0);
}

TEST(InHousePick, SingleAppAtTheTopEndComesThroughTheFallback) {
  PickRig rig({2.f});
  EXPECT_EQ(rig.PickAt(2, 2), "a");
  EXPECT_EQ(rig.log.Count(kNoPick), 1u);
}

TEST(InHousePick, AppWithoutWeightCountsAsZero) {
  PickRig rig({std::nullopt, 1.f});
  EXPECT_EQ(rig.PickAt(0.5f, 1), "b");
  // The fallback ignores weight, so even an app that counts as zero can be returned when it is
  // first.
  EXPECT_EQ(rig.PickAt(0, 1), "a");
}

TEST(InHousePick, MessagesOnlyWhileDebugging) {
  PickRig rig({0.f});
  // Silences only the message; the pick itself still goes through the fallback.
  rig.placement->Debugging = false;
  rig.PickAt(0, 0);
  EXPECT_EQ(rig.log.Count(kNoPick), 0u);
}

}  // namespace
