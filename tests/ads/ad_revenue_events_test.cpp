// Revenue events of a paid impression: names, parameters, values and their order per network.
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdRevenueEvents.h"
#include "platform/ads_sdk/admob_types.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/app_services/app_services.h"
#include "platform/core.h"

namespace {

// Each test has a World of its own, and Sent returns the recorded events in the order they were
// sent. Whole lists are compared, so an extra event fails a test just as a missing one does.
struct RevenueEvents : ::testing::Test {
  World world;
  std::vector<AnalyticsEvent> Sent() const { return AppServices::Current()->analytics.Events(); }
};

TEST_F(RevenueEvents, AnAdMobAmountIsDividedInSinglePrecisionAndSentInDollars) {
  const double value = AdRevenueEvents::AdMobValue(2500);
  // The amount is in millionths: 2500 stands for 0.0025. Divided as floats and then widened, it is
  // the float nearest to 0.0025 and not the double, so the second check fails if the division is
  // ever done in double.
  EXPECT_EQ(value, static_cast<double>(2500.0f / 1000000.0f));
  EXPECT_NE(value, 0.0025);

  AdValue paid;
  paid.Value = 2500;
  // A currency other than the dollar, so the "USD" expected below cannot have come from the paid
  // value.
  paid.CurrencyCode = "EUR";
  AdRevenueEvents::AdMobUnitRevenue("ad_impression_Admob_inter", paid);
  AdRevenueEvents::AdMobAllImpression(paid);
  // An absent value must send nothing: four calls are made and two events are expected.
  AdRevenueEvents::AdMobUnitRevenue("ad_impression_Admob_inter", std::nullopt);
  AdRevenueEvents::AdMobAllImpression(std::nullopt);
  const std::vector<AnalyticsParameter> parameters{{"value", value}, {"currency", "USD"}};
  EXPECT_EQ(Sent(), (std::vector<AnalyticsEvent>{{"ad_impression_Admob_inter", parameters},
                                                 {"all_ad_impression", parameters}}));
}

// Parameters are compared as a list, so their order counts as well as their content. The revenue
// is passed on unscaled, 0.5 in and 0.5 out, unlike an AdMob amount.
TEST_F(RevenueEvents, MaxImpressionParametersInOrder) {
  MaxAdInfo info;
  info.AdUnitIdentifier = "unit";
  info.AdFormat = "INTER";
  info.NetworkName = "Net";
  info.Revenue = 0.5;
  AdRevenueEvents::MaxImpression(&info);
  AdRevenueEvents::MaxImpression(nullptr);
  EXPECT_EQ(Sent(), (std::vector<AnalyticsEvent>{{"ad_impression",
                                                  {{"ad_platform", "AppLovin"},
                                                   {"ad_source", "Net"},
                                                   {"ad_unit_name", "unit"},
                                                   {"ad_format", "INTER"},
                                                   {"value", 0.5},
                                                   {"currency", "USD"}}}}));
}

// Three ad units send four events each, the general one first; the other strings tried send
// "ad_impression" alone. "Banner" is among them to show that the match depends on case.
TEST_F(RevenueEvents, LevelPlayImpressionsFollowTheirAdUnit) {
  struct Case {
    const char* adUnit;
    std::vector<std::string> names;
  } cases[] = {
      {"banner",
       {"ad_impression", "ad_impression_IS_Banner", "all_ad_impression_Banner",
        "all_ad_impression"}},
      {"interstitial",
       {"ad_impression", "ad_impression_IS_inter", "all_ad_impression_Inter", "all_ad_impression"}},
      {"rewarded_video",
       {"ad_impression", "ad_impression_IS_Rewarded", "all_ad_impression_Rewarded",
        "all_ad_impression"}},
      {"Banner", {"ad_impression"}},
      {"offerwall", {"ad_impression"}},
  };
  for (const Case& c : cases) {
    // The World lasts for the whole loop and the events pile up, so the count taken here cuts off
    // those of earlier cases. The first case sends four, so the second case's events start at
    // index 4.
    const std::size_t before = Sent().size();
    LevelPlayImpressionData data;
    data.adNetwork = "Net";
    data.instanceName = "inst";
    data.adUnit = c.adUnit;
    data.revenue = 0.25;
    AdRevenueEvents::LevelPlayImpressionSuccess(&data);
    const std::vector<AnalyticsEvent> all = Sent();
    const std::vector<AnalyticsEvent> sent(all.begin() + before, all.end());
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : sent) names.push_back(e.name);
    EXPECT_EQ(names, c.names) << c.adUnit;
    // Stops the test here when nothing was sent, because reading the first element of an empty
    // vector is undefined.
    ASSERT_FALSE(sent.empty());
    // Only the first event's parameters are checked. The currency stands before the value here,
    // the reverse of the MAX order, and the ad unit is passed on as it was given, even one that is
    // not known.
    EXPECT_EQ(sent[0].parameters, (std::vector<AnalyticsParameter>{{"ad_platform", "ironSource"},
                                                                   {"ad_source", "Net"},
                                                                   {"ad_unit_name", "inst"},
                                                                   {"ad_format", c.adUnit},
                                                                   {"currency", "USD"},
                                                                   {"value", 0.25}}));
  }
}

}  // namespace
