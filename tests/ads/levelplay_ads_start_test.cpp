// Starting the LevelPlay SDK: the calls and their order, and handlers that stay subscribed once
// however often the adapter starts or loads.
#include "levelplay_ads_rig.h"

namespace levelplay_test {
namespace {

using LevelPlayStart = LevelPlayRig;

TEST_F(LevelPlayStart, InitSetsUpTheSdkThenPausesTheGameOnceStarted) {
  levelPlay->Init();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"IronSource.SetMetaData is_test_suite=enable",
                                      "IronSource.ValidateIntegration", "IronSource.Init lp-key"}));
  Settle();
  EXPECT_EQ(Calls("IronSource.SetPauseGame"), 1u);
  EXPECT_EQ(Calls().back(), "IronSource.SetPauseGame true");
}

TEST_F(LevelPlayStart, AnEmptyKeyIsStillPassedToTheSdk) {
  ids->LevelPlayKey = "";
  levelPlay->Init();
  Settle();
  EXPECT_EQ(Calls("IronSource.Init"), 1u);
  EXPECT_EQ(sdk.Network().Journal().Entries()[2].detail, "");
  EXPECT_EQ(Calls("IronSource.SetPauseGame"), 0u);
}

// The consent dialog starts the ad manager again; loads subscribe again at every reload cycle.
TEST_F(LevelPlayStart, EveryHandlerRunsOnceAfterRepeatedStartsAndLoads) {
  for (int i = 0; i < 2; ++i) {
    levelPlay->Init();
    levelPlay->LoadInterstitial();
    levelPlay->LoadRewarded();
  }
  Settle();
  EXPECT_EQ(Calls("IronSource.Init"), 2u);
  EXPECT_EQ(Calls("IronSource.SetPauseGame"), 2u);  // one completion per start

  levelPlay->ShowBanner();
  Settle();
  EXPECT_EQ(log.Count("ormel => LevelPlay Banner Loaded"), 1u);
  EXPECT_EQ(journal.Count("A.HideBanner"), 1);

  levelPlay->ShowInterstitialAd();
  Settle();
  int results = 0;
  levelPlay->ShowRewardedAd([&](bool) { ++results; });
  Settle();
  EXPECT_EQ(results, 1);
  EXPECT_EQ(manager->reloads, 2);
  std::vector<std::string> impressions;
  for (const std::string& name : EventNames())
    if (name == "ad_impression" || name.rfind("IS_", 0) == 0) impressions.push_back(name);
  EXPECT_EQ(impressions, (std::vector<std::string>{
                             "ad_impression", "IS_Inter_Shown", "ad_impression", "IS_Inter_End",
                             "IS_Rewarded_Shown", "ad_impression", "IS_Rewarded_End"}));
}

// The SDK lives as long as the World: a destroyed adapter must leave none of its handlers there.
TEST_F(LevelPlayStart, ADestroyedAdapterLeavesNoHandlerBehind) {
  levelPlay->Init();
  levelPlay->LoadInterstitial();
  levelPlay->LoadRewarded();
  Destroy(levelPlay->gameObject());
  world.RunFrames(1);
  EXPECT_EQ(sdk.OnSdkInitializationCompletedEvent.Count(), 0u);
  EXPECT_EQ(sdk.OnImpressionDataReadyEvent.Count(), 0u);
  EXPECT_EQ(sdk.BannerEvents.OnAdLoadFailedEvent.Count(), 0u);
  EXPECT_EQ(sdk.InterstitialEvents.OnAdClosedEvent.Count(), 0u);
  EXPECT_EQ(sdk.RewardedVideoEvents.OnAdRewardedEvent.Count(), 0u);
  Settle();  // the answers to the loads find nobody
  EXPECT_EQ(Calls("IronSource.SetPauseGame"), 0u);
}

TEST_F(LevelPlayStart, TheAppOpenGateIsSetThroughTheAdMobAdapter) {
  levelPlay->AppOpenState(false);
  EXPECT_FALSE(google->CanShowAppOpen);
  levelPlay->AppOpenState(true);
  EXPECT_TRUE(google->CanShowAppOpen);
  levelPlay->RewardedVideoAdOpenedEvent();
  EXPECT_FALSE(google->CanShowAppOpen);
}

TEST_F(LevelPlayStart, TheUnsubscribedHandlersOnlyWriteDiagnostics) {
  levelPlay->ShowDebug = true;
  levelPlay->RewardedVideoAvailabilityChangedEvent(true);
  levelPlay->RewardedVideoAdOpenedEvent();
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got RewardedVideoAvailabilityChangedEvent, "
                      "value = true"),
            1u);
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got RewardedVideoAdOpenedEvent"), 1u);
  levelPlay->LoadDebugger();
  EXPECT_EQ(Calls(), std::vector<std::string>{"IronSource.LaunchTestSuite"});
}

}  // namespace
}  // namespace levelplay_test
