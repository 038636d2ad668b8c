// The AdMob adapter's full-screen formats: id choice by RAM tier, the app-open expiry and gate,
// the handlers' order on the main thread, and what happens to ads and reward callbacks after use.
#include <algorithm>
#include <chrono>
#include <optional>

#include "google_ads_rig.h"

namespace google_ads_test {
namespace {

using Fixture = GoogleRig;

// Compares whole lines, so a prefix or a part of an event name is not a match.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Below the tier the interstitial and app-open formats switch to their low ids, while the two
// rewarded formats make no request at all.
TEST_F(Fixture, TheRamTierPicksTheUnitOfEachFormat) {
  struct Case {
    bool tierMet;
    std::vector<std::string> loads;
  } cases[] = {
      {false, {"InterstitialAd.Load low-inter", "AppOpenAd.Load landscape low-app-open"}},
      {true,
       {"InterstitialAd.Load inter", "RewardedAd.Load rewarded",
        "RewardedInterstitialAd.Load rewarded-inter", "AppOpenAd.Load landscape app-open"}},
  };
  for (const Case& c : cases) {
    SetRamTier(c.tierMet);
    sdk.Network().Journal().Clear();
    google->LoadInterstitialAd();
    google->LoadRewardedAd();
    google->LoadRewardedInterstitialAd();
    // A load is skipped while an app-open ad is available, so the ad from the first case has to go
    // or the second case would see no request.
    google->DestroyAppOpenAd();
    google->LoadAppOpenAd();
    std::vector<std::string> loads;
    for (const std::string& line : sdk.Network().Journal().Lines())
      if (line.find(".Load ") != std::string::npos) loads.push_back(line);
    EXPECT_EQ(loads, c.loads) << "tier met " << c.tierMet;
    Settle();
    EXPECT_EQ(google->isRewardedLoaded(), c.tierMet);
  }
}

// Below the tier the callback gets neither true nor false from the call, so a caller cannot count
// on an answer. Compare NoRewardedAdAnswersFalseAtOnce, where the callback gets false.
TEST_F(Fixture, BelowTheRamTierARewardedShowNeverAnswers) {
  SetRamTier(false);
  int answers = 0;
  google->ShowRewardedAd([&](bool) { ++answers; });
  EXPECT_EQ(answers, 0);
}

// The held ad is destroyed inside the load call, before anything is delivered, and no replacement
// takes its place.
TEST_F(Fixture, AnEmptyLowInterstitialIdDropsTheHeldInterstitial) {
  google->LoadInterstitialAd();
  Settle();
  ASSERT_TRUE(google->isInterstitialLoaded());
  SetRamTier(false);
  ids->LowInterstitialID = "";
  google->LoadInterstitialAd();
  EXPECT_FALSE(google->isInterstitialLoaded());
  EXPECT_EQ(Calls("interstitial.Destroy"), 1u);
}

TEST_F(Fixture, AnAppOpenAdExpiresFourHoursAfterItLoaded) {
  // Pins the clock to a chosen moment, so the steps below land exactly one second before the limit
  // and on it.
  DateTime::SetNow(DateTime::TimePoint{} + std::chrono::hours(1000));
  google->LoadAppOpenAd();
  Settle();
  DateTime::Advance(std::chrono::hours(4) - std::chrono::seconds(1));
  EXPECT_TRUE(google->IsAppOpenAdAvailable());

  // A load while it is available only frees memory.
  sdk.Network().Journal().Clear();
  google->LoadAppOpenAd();
  EXPECT_EQ(Calls("AppOpenAd.Load landscape"), 0u);
  EXPECT_TRUE(log.Contains("ormel => Requsting...AppOpenAd"));

  // Now exactly four hours have passed: 3:59:59 still counts as available, 4:00:00 does not.
  DateTime::Advance(std::chrono::seconds(1));
  EXPECT_FALSE(google->IsAppOpenAdAvailable());
  google->CanShowAppOpen = true;
  google->ShowAppOpenAd();
  // Showing an expired ad still closes the gate, although nothing reaches the screen.
  EXPECT_FALSE(google->CanShowAppOpen);
  EXPECT_EQ(Calls("AppOpenAd.Show"), 0u);

  // Once expired, the old ad no longer blocks a load: it is destroyed and a new one is requested.
  google->LoadAppOpenAd();
  EXPECT_EQ(Calls("appOpen.Destroy"), 1u);
  EXPECT_EQ(Calls("AppOpenAd.Load landscape"), 1u);
}

// Separates delivery from handling. The events must come out as shown, paid, closed, the order in
// which the SDK reported them.
TEST_F(Fixture, HandlersRunOnTheMainThreadNextFrameInArrivalOrder) {
  AdOutcome o;
  o.revenue = 0.0025;
  sdk.Network().Script().SetFormat(AdFormat::Interstitial, {o});
  google->LoadInterstitialAd();
  Settle();
  // The gate works as a probe: a handler of the shown ad closes it, so while it is still open no
  // handler has run.
  google->CanShowAppOpen = true;
  google->ShowInterstitialAd();

  sdk.Network().Delivery().Pump();
  // Delivered on the SDK's thread, nothing has run yet.
  EXPECT_TRUE(google->CanShowAppOpen);
  EXPECT_TRUE(Events().empty());
  world.RunFrames(1);
  EXPECT_FALSE(google->CanShowAppOpen);
  EXPECT_EQ(manager->reloads, 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ADMOB_Inter_Shown", "ad_impression_Admob_inter",
                                                "all_ad_impression_Inter", "all_ad_impression",
                                                "ADMOB_Inter_End"}));
}

// The rewarded interstitial shares its Shown and End events with the rewarded ad; only the paid
// events tell them apart. The names are compared letter by letter, so their spelling has to match
// the adapter's.
TEST_F(Fixture, EachFormatSendsItsOwnEvents) {
  struct Case {
    const char* name;
    std::function<void()> loadAndShow;
    std::vector<std::string> events;
  } cases[] = {
      {"rewarded",
       [&] {
         google->LoadRewardedAd();
         Settle();
         google->ShowRewardedAd([](bool) {});
       },
       {"ADMOB_Rewarded_Shown", "ad_impression_Admob_Rewarded", "all_ad_impression_Rewarded",
        "all_ad_impression", "ADMOB_Rewarded_End"}},
      {"rewarded interstitial",
       [&] {
         google->LoadRewardedInterstitialAd();
         Settle();
         google->ShowRewardedInterstitialAd([](bool) {});
       },
       {"ADMOB_Rewarded_Shown", "ad_impression_Admob_Rewrded_inter",
        "all_ad_impression_Rewrded_inter", "all_ad_impression", "ADMOB_Rewarded_End"}},
      {"app-open",
       [&] {
         google->LoadAppOpenAd();
         Settle();
         google->ShowAppOpenAd();
       },
       {"ADMOB_AppOpen_Shown", "ad_impression_Admob_AppOpen", "all_ad_impression_AppOpen",
        "all_ad_impression", "ADMOB_AppOpen_End"}},
  };
  for (const Case& c : cases) {
    c.loadAndShow();
    // Taken after the show call but before Settle, so the comparison covers just what the handlers
    // send for this ad.
    const std::size_t before = Events().size();
    Settle();
    const std::vector<std::string> all = Events();
    EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.events) << c.name;
  }
}

// Each failed show asks the manager for one reload, which makes two here, and the rewarded
// callback gets false.
TEST_F(Fixture, ShowFailuresSendTheErrorEventAndRestartTheCycle) {
  AdOutcome fails;
  fails.showFails = true;
  fails.showErrorMessage = "Ad expired.";
  sdk.Network().Script().SetDefault(fails);
  // The error text checked at the end is looked for with debug mode on.
  google->DebugMode = true;
  google->LoadInterstitialAd();
  google->LoadRewardedAd();
  Settle();
  google->ShowInterstitialAd();
  Settle();
  // An empty optional means not answered yet, which a plain bool could not tell from an answer of
  // false.
  std::optional<bool> reward;
  google->ShowRewardedAd([&](bool earned) { reward = earned; });
  Settle();
  EXPECT_EQ(Events(), (std::vector<std::string>{"ADMOB_Inter_Error", "ADMOB_Reward_Error"}));
  EXPECT_EQ(manager->reloads, 2);
  EXPECT_EQ(reward, false);
  EXPECT_FALSE(google->isRewardedLoaded());
  EXPECT_TRUE(log.Contains("Interstitial ad failed to show with error: Ad expired."));
}

// Closing and failing to show both lead to exactly one new app-open request, made by the handler
// without any call from the test.
TEST_F(Fixture, TheAppOpenHandlersLoadTheNextAdThemselves) {
  struct Case {
    bool showFails;
    const char* trace;
    const char* event;
  } cases[] = {
      {false, "ormel => Loading...AppOpen Closed", "ADMOB_AppOpen_End"},
      {true, "ormel => Loading...AppOpen Failed", "ADMOB_AppOpen_Error"},
  };
  for (const Case& c : cases) {
    AdOutcome o;
    o.showFails = c.showFails;
    sdk.Network().Script().SetFormat(AdFormat::AppOpen, {o});
    // The previous case ends with a fresh ad loaded by its handler. It has to go, or the load
    // below would be skipped and this case's script would not be used.
    google->DestroyAppOpenAd();
    google->LoadAppOpenAd();
    Settle();
    // Forgets the load made by the test, so the count of 1 belongs to the handler.
    sdk.Network().Journal().Clear();
    google->ShowAppOpenAd();
    Settle();
    EXPECT_EQ(Calls("AppOpenAd.Load landscape"), 1u) << c.event;
    EXPECT_TRUE(log.Contains(c.trace)) << c.event;
    EXPECT_TRUE(Has(Events(), c.event));
    // The close does not open the gate again.
    EXPECT_FALSE(google->CanShowAppOpen);
  }
}

// A second reward for the same ad is swallowed, and an ad closed without a reward gives no answer,
// not even false.
TEST_F(Fixture, TheRewardReachesTheCallbackOnceAndTheCallbackIsDroppedAfterUse) {
  struct Case {
    const char* name;
    bool reward;
    bool duplicateReward;
    std::vector<bool> answers;
  } cases[] = {
      {"earned", true, false, {true}},
      {"earned twice by the SDK", true, true, {true}},
      {"closed before the reward", false, false, {}},
  };
  for (const Case& c : cases) {
    AdOutcome o;
    o.reward = c.reward;
    o.duplicateReward = c.duplicateReward;
    sdk.Network().Script().SetFormat(AdFormat::Rewarded, {o});
    google->LoadRewardedAd();
    Settle();
    ASSERT_TRUE(google->isRewardedLoaded()) << c.name;
    std::vector<bool> answers;
    google->ShowRewardedAd([&](bool earned) { answers.push_back(earned); });
    Settle();
    EXPECT_EQ(answers, c.answers) << c.name;

    // A failure of a later ad reports only to its own request.
    AdOutcome fails;
    fails.showFails = true;
    sdk.Network().Script().SetFormat(AdFormat::Rewarded, {fails});
    google->LoadRewardedAd();
    Settle();
    std::vector<bool> later;
    google->ShowRewardedAd([&](bool earned) { later.push_back(earned); });
    Settle();
    // If the first callback had been kept, the failure of the second ad would have reached it too,
    // and the earned case would read true, false.
    EXPECT_EQ(answers, c.answers) << c.name;
    EXPECT_EQ(later, std::vector<bool>{false}) << c.name;
  }
}

TEST_F(Fixture, NoRewardedAdAnswersFalseAtOnce) {
  std::optional<bool> reward;
  google->ShowRewardedAd([&](bool earned) { reward = earned; });
  EXPECT_EQ(reward, false);
}

// A new load that arrives destroys the ad it replaces, and destroying the adapter destroys
// whatever is still held. That makes 1 + 1 = 2 for the three formats loaded twice, and 1 for
// app-open, which is loaded once.
TEST_F(Fixture, ReplacedAndDroppedAdsAreDestroyed) {
  google->LoadInterstitialAd();
  google->LoadRewardedAd();
  google->LoadRewardedInterstitialAd();
  google->LoadAppOpenAd();
  Settle();
  google->LoadInterstitialAd();
  google->LoadRewardedAd();
  Settle();
  google->LoadRewardedInterstitialAd();
  Settle();
  EXPECT_EQ(Calls("interstitial.Destroy"), 1u);
  EXPECT_EQ(Calls("rewarded.Destroy"), 1u);
  EXPECT_EQ(Calls("rewardedInterstitial.Destroy"), 1u);

  Destroy(google->gameObject());
  world.RunFrames(1);
  EXPECT_EQ(Calls("interstitial.Destroy"), 2u);
  EXPECT_EQ(Calls("rewarded.Destroy"), 2u);
  EXPECT_EQ(Calls("rewardedInterstitial.Destroy"), 2u);
  EXPECT_EQ(Calls("appOpen.Destroy"), 1u);
}

// A reload must not pull the ad away from under the player: no Destroy comes while it is up, and
// one follows after the close.
TEST_F(Fixture, AnAdOnScreenIsDestroyedOnlyOnceItCloses) {
  google->LoadInterstitialAd();
  Settle();
  google->ShowInterstitialAd();
  // The reload cycle asks for the next one while this one is still up.
  google->LoadInterstitialAd();
  EXPECT_EQ(Calls("interstitial.Destroy"), 0u);
  Settle();
  EXPECT_TRUE(Has(Events(), "ADMOB_Inter_End"));
  // Still one: the ad loaded in the meantime is kept for the next show.
  EXPECT_EQ(Calls("interstitial.Destroy"), 1u);
}

}  // namespace
}  // namespace google_ads_test
