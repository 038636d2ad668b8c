// The reload cycle after full-screen ads and the banner refresh countdown.
#include "ads_manager_world.h"
#include "platform/device/memory.h"

namespace ads_test {
namespace {

// The loads of a full reload in call order, without the loaded queries that Loads filters out. No
// MAX call belongs here.
const std::vector<std::string> kEveryLoad = {"A.LoadInterstitialAd", "A.LoadRewardedInterstitialAd",
                                             "A.LoadRewardedAd",     "A.LoadAppOpenAd",
                                             "I.LoadInterstitial",   "I.LoadRewarded"};

// The dot matters: "A.LoadRewardedAd" contains ".Load" and is kept, while "A.isInterstitialLoaded"
// has "is" after its dot and is dropped.
std::vector<std::string> Loads(const Journal& journal) {
  std::vector<std::string> out;
  for (const std::string& call : journal.Names())
    if (call.find(".Load") != std::string::npos) out.push_back(call);
  return out;
}

// The calls come at 0, 0.4 and 0.8 s, and each restarts the wait, so the reload is due at about
// 1.8 s. The journal is still without loads at 1.7 s and holds one full set at 1.9 s.
TEST_F(AdsWorld, CallsInQuickSuccessionEndInOneReloadASecondAfterTheLast) {
  Ready();
  const double first = Time::unscaledTimeAsDouble();
  ads->LoadAd();
  world.RunFor(0.4);
  ads->LoadAd();
  world.RunFor(0.4);
  const double last = Time::unscaledTimeAsDouble();
  ads->LoadAd();
  EXPECT_EQ(Memory::clearRequests(), 3) << "each call asks for a collection before its wait";
  world.RunFor(0.9);
  EXPECT_TRUE(Loads(journal).empty()) << "nothing before 1 s after the last call";
  world.RunFor(0.2);
  EXPECT_EQ(Loads(journal), kEveryLoad) << "one reload";
  // The wait can end only on a frame, so the tolerance is one frame of 1/60 s plus a little for
  // rounding.
  EXPECT_NEAR(journal.TimeOf("A.LoadRewardedAd") - last, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_GT(journal.TimeOf("A.LoadRewardedAd") - first, 1.7);
  // Three more seconds show that the replaced waits are gone and do not reload later.
  world.RunFor(3);
  EXPECT_EQ(Loads(journal).size(), kEveryLoad.size());
}

// The scale must be back at 1 as soon as LoadAd returns, with no frame in between. Stopping time
// again afterwards proves that the wait itself does not depend on the scale.
TEST_F(AdsWorld, TheTimeScaleReturnsToOneAtOnceAndTheWaitIsRealTime) {
  Ready();
  Time::timeScale(0);
  ads->LoadAd();
  EXPECT_EQ(Time::timeScale(), 1.f);
  Time::timeScale(0);  // another full-screen ad stops time again
  google->CanShowAppOpen = false;
  world.RunFor(1.05);
  EXPECT_EQ(Loads(journal), kEveryLoad);
  EXPECT_TRUE(google->CanShowAppOpen);
}

// Checked on both sides of the one-second wait: closed at 0.5 s, open at 1.1 s. Opening the gate
// in LoadAd itself would fail the first check.
TEST_F(AdsWorld, TheGateOpensOnlyAfterTheWait) {
  Ready();
  google->CanShowAppOpen = false;
  ads->LoadAd();
  world.RunFor(0.5);
  EXPECT_FALSE(google->CanShowAppOpen);
  world.RunFor(0.6);
  EXPECT_TRUE(google->CanShowAppOpen);
}

// The loads are the filtered list from Loads; an empty one means that nothing is missing.
struct LoadCase {
  const char* name;
  bool removeAds;
  bool loaded;  // every format of AdMob and LevelPlay holds an ad
  std::vector<std::string> loads;
};

class ConditionalLoads : public AdsWorld, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ConditionalLoads, OnlyMissingAdsLoadAndRemovedAdsLoadOnlyRewardedFormats) {
  const LoadCase& c = GetParam();
  Ready();
  PlayerPrefs::SetInt("RemoveAds", c.removeAds);
  google->interstitial = google->appOpen = c.loaded;
  google->RewardedLoaded = google->RewardedInterstitialLoaded = c.loaded;
  levelPlay->interstitial = levelPlay->rewarded = c.loaded;
  // MAX is left without ads in every case, so the lack of its loads cannot be explained by ads it
  // already holds.
  max->interstitial = max->rewarded = false;
  ads->LoadAd();
  world.RunFor(1.1);
  EXPECT_EQ(Loads(journal), c.loads) << "MAX is never reloaded";
}

// RemovedAds leaves the three rewarded loads out of six; interstitials and the app-open ad are no
// longer fetched. The loaded cases show that a format with an ad in hand is not loaded again.
INSTANTIATE_TEST_SUITE_P(Cases, ConditionalLoads,
                         ::testing::Values(LoadCase{"NothingLoaded", false, false, kEveryLoad},
                                           LoadCase{"EverythingLoaded", false, true, {}},
                                           LoadCase{"RemovedAds",
                                                    true,
                                                    false,
                                                    {"A.LoadRewardedInterstitialAd",
                                                     "A.LoadRewardedAd", "I.LoadRewarded"}},
                                           LoadCase{"RemovedAdsAllLoaded", true, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// LevelPlay is still there, but its loads are missing too: without AdMob the whole reload is given
// up.
TEST_F(AdsWorld, AReloadWithoutAdMobIsLoggedAndLoadsNothing) {
  Ready();
  Destroy(google->gameObject());
  ads->LoadAd();
  world.RunFor(1.1);
  EXPECT_TRUE(Loads(journal).empty());
  EXPECT_TRUE(log.Contains("GoogleAdsManager is missing"));
}

// The banner settings go in through the callback of Build. Clearing the journal afterwards lets
// the counts start from the test's own first ShowBanner.
struct Refresh : AdsWorld {
  void Start(float period) {
    Build({}, [&](AdsManager& a) {
      a.Banner = AdsManager::BannerType::SmallBanner;
      a.isRefreshBanner = true;
      a.bannerRefreshTime = period;
    });
    journal.Clear();
  }
};

// The countdown goes in whole seconds, 2.5, 1.5, 0.5 and then below zero, so the refresh comes
// after three steps. The count is 1 at 2.9 s, 2 at 3.1 s and 3 at 6.1 s.
TEST_F(Refresh, APeriodOfTwoAndAHalfRefreshesEveryThreeSecondsOfGameTime) {
  Start(2.5f);
  ads->ShowBanner();
  EXPECT_TRUE(log.Contains("Banner Refreshing"));
  EXPECT_EQ(ads->timeLeft, 2.5f);
  world.RunFor(2.9);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 1);
  world.RunFor(0.2);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 2);
  EXPECT_TRUE(log.Contains("Banner Refreshed.........."));
  world.RunFor(3);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 3);
}

// Five seconds of stopped time exceed the two-second period without a refresh. The full period is
// still to run when time starts again.
TEST_F(Refresh, TheCountdownStandsWhileGameTimeStands) {
  Start(2);
  ads->ShowBanner();
  Time::timeScale(0);
  world.RunFor(5);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 1);
  Time::timeScale(1);
  world.RunFor(2.05);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 2);
}

// The second show at 1.5 s moves the refresh from 2 s to 3.5 s. The count is therefore 2 at 3.4 s,
// 3 at 3.6 s and, one period later, 4 at 5.6 s. A surviving first countdown would have added a
// show at 2 s.
TEST_F(Refresh, EveryShowRestartsTheFullPeriodAndOnlyOneCountdownRuns) {
  Start(2);
  ads->ShowBanner();
  world.RunFor(1.5);
  ads->ShowBanner();
  world.RunFor(1.9);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 2) << "the first countdown was replaced";
  world.RunFor(0.2);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 3);
  world.RunFor(2);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 4);
}

// The switch is set while a countdown is running. The refresh ends in a closed entry, which
// neither shows a banner nor starts another countdown, so the log line stays at one.
TEST_F(Refresh, AClosedGateEndsTheRefresh) {
  Start(1);
  ads->ShowBanner();
  ads->Disable = true;
  world.RunFor(5);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 1);
  EXPECT_EQ(log.Count("Banner Refreshing"), 1u);
}

// The banner itself is still shown once; only its refresh is refused, with a log line.
TEST_F(Refresh, ANonPositivePeriodIsRefusedInsteadOfLoopingAtOnce) {
  Start(0);
  ads->ShowBanner();
  world.RunFor(2);
  EXPECT_EQ(journal.Count("A.ShowBanner"), 1);
  EXPECT_TRUE(log.Contains("bannerRefreshTime must be greater than 0"));
}

}  // namespace
}  // namespace ads_test
