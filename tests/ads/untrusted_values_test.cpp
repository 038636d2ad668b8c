// Values the network SDKs and downloads hand back are checked before they are used: revenue
// amounts, downloaded ad ids and the remote network order strings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdRevenueEvents.h"
#include "ads/AdsConfigLoader.h"
#include "ads_manager_world.h"
#include "platform/ads_sdk/admob_types.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/max_sdk.h"

namespace ads_test {
namespace {

// NaN compares false with every number, so a check for "less than zero" alone would let it
// through. Infinity passes such a check too, which is why both have a case.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RevenueCase {
  const char* name;
  double revenue;
  bool reported;
};

class ReportedRevenue : public ::testing::TestWithParam<RevenueCase> {
 protected:
  World world;
  LogCapture log;
  // Gives the names of the events sent so far, in order, which is what the test compares.
  std::vector<std::string> Sent() const { return AppServices::Current()->analytics.EventNames(); }
};

// Sends the same amount through three entry points of two networks. A usable amount gives six
// events in a fixed order; an unusable one must give none from any of the three, together with a
// log line.
TEST_P(ReportedRevenue, OnlyAFiniteAmountOfZeroOrMoreIsReported) {
  const RevenueCase& c = GetParam();
  MaxAdInfo info;
  info.AdUnitIdentifier = "unit";
  info.Revenue = c.revenue;
  AdRevenueEvents::MaxImpression(&info);
  AdRevenueEvents::MaxUnitRevenue("ad_impression_Max_inter", &info);
  LevelPlayImpressionData data;
  data.adUnit = "interstitial";
  data.revenue = c.revenue;
  AdRevenueEvents::LevelPlayImpressionSuccess(&data);
  const std::vector<std::string> all = {"ad_impression",           "ad_impression_Max_inter",
                                        "ad_impression",           "ad_impression_IS_inter",
                                        "all_ad_impression_Inter", "all_ad_impression"};
  EXPECT_EQ(Sent(), c.reported ? all : std::vector<std::string>{});
  // The log must agree with the outcome in both directions: a refusal is always explained, and a
  // usable amount, zero included, brings no complaint.
  EXPECT_EQ(log.Contains("no usable amount"), !c.reported);
}

// Zero sits on the boundary and counts as a real report, while -1 does not.
INSTANTIATE_TEST_SUITE_P(Amounts, ReportedRevenue,
                         ::testing::Values(RevenueCase{"Paid", 0.25, true},
                                           RevenueCase{"Zero", 0, true},
                                           RevenueCase{"Negative", -1, false},
                                           RevenueCase{"NaN", kNaN, false},
                                           RevenueCase{"Infinite", kInf, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportedAdMobRevenue, ANegativeMicroAmountIsNotReported) {
  World world;
  LogCapture log;
  AdValue paid;
  // The amount is in millionths of a currency unit, so -2500 stands for -0.0025. The sign has to
  // be caught even where the converted amount is tiny.
  paid.Value = -2500;
  AdRevenueEvents::AdMobUnitRevenue("ad_impression_Admob_inter", paid);
  AdRevenueEvents::AdMobAllImpression(paid);
  EXPECT_TRUE(AppServices::Current()->analytics.Events().empty());
}

// A downloaded text and whether it is accepted as an id; one that is not accepted leaves the field
// empty.
struct IdCase {
  const char* name;
  std::string value;
  bool kept;
};

class DownloadedId : public ::testing::TestWithParam<IdCase> {
 protected:
  World world;
  LogCapture log;
};

TEST_P(DownloadedId, TextThatIsNoIdIsLeftEmpty) {
  const IdCase& c = GetParam();
  AdsConfigAndroid android;
  GameObject* object = GameObject::Create("Ads");
  auto* loader = object->AddComponent<AdsConfigLoader>();
  loader->adsConfigAndroid = &android;
  // The platform key holds a list with one record. The second id in it is good in every case, to
  // show that a bad neighbour does not take it down.
  const nlohmann::json body = {
      {"Android", {{{"BannerID", c.value}, {"InterstitialID", "ca-app-pub-1/2"}}}}};
  std::string why;
  // Applying succeeds even when an id is dropped: a bad value costs its own field, not the
  // download.
  ASSERT_TRUE(loader->ApplyAdIdsJson(body.dump(), why)) << why;
  EXPECT_EQ(android.BannerID, c.kept ? c.value : "");
  EXPECT_EQ(android.InterstitialID, "ca-app-pub-1/2") << "the other ids of the record still apply";
  EXPECT_EQ(log.Contains("the value of BannerID is not an id"), !c.kept);
}

// The length limit is tried on both sides: 256 characters are kept and 257 are not. The line break
// case would put a made-up second line into a log that printed the value, and the last case holds
// the two UTF-8 bytes of an accented letter.
INSTANTIATE_TEST_SUITE_P(
    Values, DownloadedId,
    ::testing::Values(IdCase{"AdMobUnit", "ca-app-pub-3940256099942544/6300978111", true},
                      IdCase{"LongestKept", std::string(256, 'a'), true},
                      IdCase{"TooLong", std::string(257, 'a'), false},
                      IdCase{"LineBreak", "abc\nError: forged", false},
                      IdCase{"ControlCharacter", std::string("ab\x01", 3), false},
                      IdCase{"NotAscii", "caf\xc3\xa9", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemoteOrder : AdsWorld {};

// The answer arrives after 0.2 seconds. At 0.3 the good order is in place and the overlong one is
// still unset; by 0.9 the default has filled only the gap, so "MA" survives.
TEST_F(RemoteOrder, AnOverlongOrderStringIsReplacedByTheDefault) {
  RemoteConfigScript script;
  script.answer = FetchAnswer::Success;
  script.delay = 0.2;
  script.values = {{"interstitial", std::string(10000, 'x')}, {"rewarded", "MA"}};
  Remote().SetScript(script);
  Build();
  world.RunFor(0.3);
  EXPECT_FALSE(ads->interstitial_value.has_value());
  EXPECT_EQ(ads->rewarded_value, "MA");
  EXPECT_TRUE(log.Contains("Remote => interstitial is not a network order"));
  world.RunFor(0.6);
  EXPECT_EQ(ads->interstitial_value, "AIM");
  EXPECT_EQ(ads->rewarded_value, "MA");
}

}  // namespace
}  // namespace ads_test
