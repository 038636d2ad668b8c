// LevelPlay revenue events: the events of each ad unit in order with their parameters, and
// impression data that cannot be trusted.
#include <cmath>
#include <limits>

#include "levelplay_ads_rig.h"

namespace levelplay_test {
namespace {

// Feeds impression data to the adapter by raising the SDK's revenue event, or by calling its
// methods directly, and compares the analytics events that result. EventsSince leaves out what was
// sent while the scene was built, so a test sees its own events. The last test takes the whole way
// instead: a scripted ad is loaded and shown, and the SDK raises the event itself.
struct LevelPlayRevenue : StartedRig {
  void Report(const LevelPlayImpressionData* data) { sdk.OnImpressionDataReadyEvent.Raise(data); }

  static LevelPlayImpressionData Data(std::string adUnit, std::optional<double> revenue = 0.25) {
    return {"UnityAds", "Unity Bidding", std::move(adUnit), revenue, "exact"};
  }
};

std::vector<AnalyticsParameter> ValueAndCurrency(double value) {
  return {{"value", value}, {"currency", "USD"}};
}

TEST_F(LevelPlayRevenue, ABannerImpressionSendsFourEventsInOrder) {
  const LevelPlayImpressionData data = Data("banner");
  Report(&data);
  // The order matters as well as the content: the general event with six parameters comes first,
  // then three that carry value and currency alone.
  const std::vector<AnalyticsEvent> expected = {
      {"ad_impression",
       {{"ad_platform", "ironSource"},
        {"ad_source", "UnityAds"},
        {"ad_unit_name", "Unity Bidding"},
        {"ad_format", "banner"},
        {"currency", "USD"},
        {"value", 0.25}}},
      {"ad_impression_IS_Banner", ValueAndCurrency(0.25)},
      {"all_ad_impression_Banner", ValueAndCurrency(0.25)},
      {"all_ad_impression", ValueAndCurrency(0.25)},
  };
  EXPECT_EQ(EventsSince(), expected);
}

TEST_F(LevelPlayRevenue, NoDataSendsNothing) {
  Report(nullptr);
  // Both methods are also called directly, so each has to cope with null by itself and not lean on
  // the event handler.
  levelPlay->AdUnitRevenueCallBack("ad_impression_IS_Banner", nullptr);
  levelPlay->AllAdsImpression(nullptr);
  EXPECT_TRUE(EventsSince().empty());
}

TEST_F(LevelPlayRevenue, ARevenueThatCannotBeRealSendsNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // NaN compares false with any bound, so a plain range check can miss it. 1e9 is finite, which
  // shows there is an upper limit too, while 0.25 passes in the other tests.
  for (double revenue : {std::nan(""), inf, -inf, -0.01, 1e9}) {
    const LevelPlayImpressionData data = Data("banner", revenue);
    Report(&data);
    levelPlay->AllAdsImpression(&data);
    EXPECT_TRUE(EventsSince().empty()) << revenue;
  }
}

TEST_F(LevelPlayRevenue, TextsReachAnalyticsPrintableAndShort) {
  LevelPlayImpressionData data = Data("banner");
  // The line break and the byte 0xff each turn into one "?", giving "Unity?Ads?"; the name of 150
  // characters is cut to 100.
  data.adNetwork = "Unity\nAds\xff";
  data.instanceName = std::string(150, 'x');
  Report(&data);
  const std::vector<AnalyticsEvent> events = EventsSince();
  ASSERT_FALSE(events.empty());
  const std::vector<AnalyticsParameter>& p = events.front().parameters;
  // Stops the test before p[1] and p[2] are read from a shorter list.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[1], AnalyticsParameter("ad_source", "Unity?Ads?"));
  EXPECT_EQ(p[2], AnalyticsParameter("ad_unit_name", std::string(100, 'x')));
  EXPECT_EQ(events.size(), 4u) << "a clean ad unit still chooses its events";
}

TEST_F(LevelPlayRevenue, AShownAdReportsItsImpressionThroughTheSdk) {
  AdOutcome paid;
  paid.revenue = 0.002;
  paid.network = "AppLovin";
  sdk.Network().Script().SetFormat(AdFormat::Interstitial, {paid});
  levelPlay->LoadInterstitial();
  Settle();
  levelPlay->ShowInterstitialAd();
  Settle();
  const std::vector<AnalyticsEvent> events = EventsSince();
  ASSERT_GE(events.size(), 2u);
  // Index 0 holds IS_Inter_Shown, as the ad reports that it opened before its revenue arrives. The
  // small amount of 0.002 must come through unrounded.
  EXPECT_EQ(events[1], (AnalyticsEvent{"ad_impression",
                                       {{"ad_platform", "ironSource"},
                                        {"ad_source", "AppLovin"},
                                        {"ad_unit_name", "AppLovin instance"},
                                        {"ad_format", "interstitial"},
                                        {"currency", "USD"},
                                        {"value", 0.002}}}));
}

}  // namespace
}  // namespace levelplay_test
