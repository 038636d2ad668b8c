// Revenue of MAX's paid impressions: the four events of each format with their parameters, and
// what the SDK reports checked before it reaches analytics.
#include <cmath>
#include <limits>

#include "max_ads_rig.h"

namespace max_ads_test {
namespace {

// Plays ads through the MAX adapter with a scripted network name and revenue, then compares the
// impression events sent with a list built by Impression. One test walks the table in Formats,
// which holds the names expected for a format and the function that plays it; the other keeps to
// the interstitial and varies the network's answer. A case builds its own scene, scripts the
// network before Started, and depends on Started clearing what start-up sent. RevenueEvents
// matches a part of the name, so "all_ad_impression_Inter" is kept while "MAX_Inter_Shown" drops
// out.
std::vector<AnalyticsEvent> RevenueEvents(const std::vector<AnalyticsEvent>& sent) {
  std::vector<AnalyticsEvent> out;
  for (const AnalyticsEvent& e : sent)
    if (e.name.find("ad_impression") != std::string::npos) out.push_back(e);
  return out;
}

// The order counts, because the lists are compared element by element. For an interstitial at
// 0.25, ad_impression comes first with six parameters, then ad_impression_MAX_inter,
// all_ad_impression_Inter and all_ad_impression with value and currency alone.
std::vector<AnalyticsEvent> Impression(const std::string& source, const std::string& unit,
                                       const std::string& format, double value,
                                       const std::string& perNetwork,
                                       const std::string& perFormat) {
  const std::vector<AnalyticsParameter> amount{{"value", value}, {"currency", "USD"}};
  return {{"ad_impression",
           {{"ad_platform", "AppLovin"},
            {"ad_source", source},
            {"ad_unit_name", unit},
            {"ad_format", format},
            {"value", value},
            {"currency", "USD"}}},
          {perNetwork, amount},
          {perFormat, amount},
          {"all_ad_impression", amount}};
}

struct Format {
  const char* name;
  AdFormat format;
  const char* unit;
  const char* formatText;
  const char* perNetwork;
  const char* perFormat;
  void (*play)(MaxScene&);  // loads and shows one ad of the format
};

// The first Settle has to come before the show: the SDK is pumped, so the load is delivered only
// there. The second delivers what the show leads to, including the paid impression.
void PlayFullScreen(MaxScene& scene, void (MaxAdsManager::*load)(), void (MaxAdsManager::*show)()) {
  (scene.max->*load)();
  scene.Settle();
  (scene.max->*show)();
  scene.Settle();
}

// The event names are compared exactly, and their case is not uniform: "ad_impression_MAX_inter"
// stands beside "ad_impression_MAX_Rewarded". The two view formats need one call and one Settle,
// as their show also makes the request.
const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"interstitial", AdFormat::Interstitial, "max-inter", "INTER", "ad_impression_MAX_inter",
       "all_ad_impression_Inter",
       [](MaxScene& s) {
         PlayFullScreen(s, &MaxAdsManager::LoadInterstitial, &MaxAdsManager::ShowInterstitialAd);
       }},
      {"rewarded", AdFormat::Rewarded, "max-rewarded", "REWARDED", "ad_impression_MAX_Rewarded",
       "all_ad_impression_Rewarded",
       [](MaxScene& s) {
         s.max->LoadRewardedAd();
         s.Settle();
         s.max->ShowRewardedAd([](bool) {});
         s.Settle();
       }},
      {"high app-open", AdFormat::AppOpen, "max-high-open", "APPOPEN", "ad_impression_MAX_AppOpen",
       "all_ad_impression_AppOpen",
       [](MaxScene& s) {
         PlayFullScreen(s, &MaxAdsManager::LoadHighAppOpenAd, &MaxAdsManager::ShowHighAppOpenAd);
       }},
      {"banner", AdFormat::Banner, "max-banner", "BANNER", "ad_impression_MAX_Banner",
       "all_ad_impression_Banner",
       [](MaxScene& s) {
         s.max->ShowBanner();
         s.Settle();
       }},
      {"medium rectangle", AdFormat::MRec, "max-mrec", "MREC", "ad_impression_MAX_MRec",
       "all_ad_impression_MRec",
       [](MaxScene& s) {
         s.max->ShowNativeBanner();
         s.Settle();
       }},
  };
  return formats;
}

AdOutcome Paying(const std::string& network, double revenue) {
  AdOutcome o;
  o.network = network;
  o.revenue = revenue;
  return o;
}

TEST(MaxRevenue, EachPaidImpressionSendsItsFourEventsWithTheirParameters) {
  for (const Format& f : Formats()) {
    MaxScene scene;
    scene.sdk.Network().Script().SetFormat(f.format, {Paying("Pangle", 0.25)});
    // The id is blank while the SDK starts, so the start-up load has no high app-open unit to ask
    // for, and the app-open row gets its ad from its own play step. It is restored before play,
    // which expects "max-high-open".
    scene.ids->AppLovinHighAppOpenID = "";
    scene.Started();
    scene.ids->AppLovinHighAppOpenID = "max-high-open";
    f.play(scene);
    // The whole list is compared, so a missing, repeated or reordered event fails as well as a
    // wrong parameter.
    EXPECT_EQ(RevenueEvents(scene.Sent()),
              Impression("Pangle", f.unit, f.formatText, 0.25, f.perNetwork, f.perFormat))
        << f.name;
  }
}

TEST(MaxRevenue, WhatTheSdkReportsIsCheckedBeforeItReachesAnalytics) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::string longName(150, 'n');
  // 99 bytes, then a two-byte character that the 100-byte limit would split.
  const std::string splitName = std::string(99, 'n') + "\xC3\xA9";
  struct Case {
    const char* name;
    std::string network;
    // Zero still counts as a reportable amount. NaN, either infinity and a negative amount hold
    // back all four events, not just the value.
    double revenue;
    bool sent;
    // The network name expected in ad_source. Control characters are removed without a
    // replacement, and the cut at 100 bytes keeps characters whole: 99 bytes plus a two-byte
    // character make 101, so the entire character goes and 99 remain.
    std::string source;
  } cases[] = {
      {"plain", "AdMob", 0.5, true, "AdMob"},
      {"no revenue", "AdMob", 0, true, "AdMob"},
      {"not a number", "AdMob", std::nan(""), false, ""},
      {"infinite", "AdMob", inf, false, ""},
      {"minus infinite", "AdMob", -inf, false, ""},
      {"negative", "AdMob", -0.5, false, ""},
      {"control characters",
       "Ad\nMo\x01"
       "b\x7F",
       0.5, true, "AdMob"},
      {"too long", longName, 0.5, true, std::string(100, 'n')},
      {"a character at the limit", splitName, 0.5, true, std::string(99, 'n')},
  };
  for (const Case& c : cases) {
    MaxScene scene;
    // Scripted by unit, so the high app-open load made at start-up cannot take the answer meant
    // for the interstitial.
    scene.sdk.Network().Script().SetUnit("max-inter", {Paying(c.network, c.revenue)});
    scene.Started();
    scene.max->LoadInterstitial();
    scene.Settle();
    scene.max->ShowInterstitialAd();
    scene.Settle();
    const std::vector<AnalyticsEvent> expected =
        c.sent ? Impression(c.source, "max-inter", "INTER", c.revenue, "ad_impression_MAX_inter",
                            "all_ad_impression_Inter")
               : std::vector<AnalyticsEvent>{};
    EXPECT_EQ(RevenueEvents(scene.Sent()), expected) << c.name;
    // The lifecycle goes on whatever the revenue.
    EXPECT_EQ(scene.Events().front(), "MAX_Inter_Shown") << c.name;
    EXPECT_EQ(scene.Events().back(), "MAX_Inter_End") << c.name;
  }
}

}  // namespace
}  // namespace max_ads_test
