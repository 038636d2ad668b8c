// The LevelPlay stand-in: callbacks on the main thread, the empty app key, shows and impression
// data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/core.h"

namespace {

class LevelPlayTest : public testing::Test {
 protected:
  World world;
  // Must stay below world: members are initialised in the order of declaration, and this reference
  // comes from that world.
  LevelPlaySdk& sdk = world.Service<LevelPlaySdk>();
  std::vector<std::string> events;

  // Turns each impression into one line of events. A null pointer stands for an impression without
  // data; when there is data, revenue must be set, because it is dereferenced directly.
  void WatchImpressions() {
    sdk.OnImpressionDataReadyEvent.Add(
        this, "impression", [this](const LevelPlayImpressionData* d) {
          events.push_back(d ? "impression " + d->adUnit + " " + std::to_string(*d->revenue)
                             : "impression without data");
        });
  }
};

TEST_F(LevelPlayTest, CallbacksComeOnTheMainThreadWithinTheFrame) {
  std::vector<bool> onMain;
  sdk.OnSdkInitializationCompletedEvent.Add(this, "init",
                                            [&] { onMain.push_back(MainThread::IsCurrent()); });
  sdk.InterstitialEvents.OnAdReadyEvent.Add(
      this, "ready", [&](const LevelPlayAdInfo&) { onMain.push_back(MainThread::IsCurrent()); });
  sdk.Init("app-key");
  sdk.LoadInterstitial();
  // The load has just been asked for, and no frame has run to bring its answer, so nothing can be
  // ready yet.
  EXPECT_FALSE(sdk.IsInterstitialReady());
  world.RunFor(0.25);
  // One entry comes from the init event and one from the ready event. Both must be true, and a
  // missing callback would fail the test too, since the list would be shorter.
  EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
  EXPECT_TRUE(sdk.IsInterstitialReady());
}

TEST_F(LevelPlayTest, AnEmptyAppKeyNeverStartsAndEveryLoadFails) {
  int started = 0;
  sdk.OnSdkInitializationCompletedEvent.Add(this, "init", [&] { ++started; });
  sdk.BannerEvents.OnAdLoadFailedEvent.Add(this, "failed", [&](const LevelPlayError& e) {
    events.push_back("banner failed " + std::to_string(e.getCode()));
  });
  sdk.Init("");
  sdk.LoadBanner(LevelPlayBannerSize::BANNER(), LevelPlayBannerPosition::TOP);
  world.RunFor(0.5);
  EXPECT_EQ(started, 0);
  // The load is not left hanging: it gets exactly one answer, a failure with code 508, although
  // the init event never came.
  EXPECT_EQ(events, (std::vector<std::string>{"banner failed 508"}));
  EXPECT_FALSE(sdk.Banner().loaded);
}

TEST_F(LevelPlayTest, ARewardedShowRewardsClosesAndReportsItsImpression) {
  // Holds back the answers until Pump(), so that both shows below are made before either has been
  // answered.
  sdk.Network().Delivery().SetPumped(true);
  sdk.Init("key");
  AdOutcome o;
  o.revenue = 0.25;
  sdk.Network().Script().SetFormat(AdFormat::Rewarded, {o});
  auto& e = sdk.RewardedVideoEvents;
  e.OnAdOpenedEvent.Add(this, "opened",
                        [this](const LevelPlayAdInfo&) { events.push_back("opened"); });
  e.OnAdRewardedEvent.Add(this, "rewarded",
                          [this](const LevelPlayPlacement& p, const LevelPlayAdInfo&) {
                            events.push_back("rewarded " + std::to_string(p.rewardAmount));
                          });
  e.OnAdClosedEvent.Add(this, "closed",
                        [this](const LevelPlayAdInfo&) { events.push_back("closed"); });
  e.OnAdShowFailedEvent.Add(this, "failed",
                            [this](const LevelPlayError& err, const LevelPlayAdInfo&) {
                              events.push_back("show failed " + std::to_string(err.getCode()));
                            });
  // Impressions go into the same list as the video's own callbacks, which lets the test check
  // where the impression falls among them.
  WatchImpressions();
  sdk.LoadRewardedVideo();
  // Delivers the answers to both Init and the load, after which the video is available.
  sdk.Network().Delivery().Pump();
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
  sdk.ShowRewardedVideo();
  sdk.ShowRewardedVideo();  // the one video is up already
  sdk.Network().Delivery().Pump();
  // The failure of the second show (509) lands between the first show's impression and its reward.
  // It does not disturb the first video, which still rewards the default amount of 1 and closes.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression rewarded_video 0.250000",
                                              "show failed 509", "rewarded 1", "closed"}));
}

TEST_F(LevelPlayTest, ABannerReportsItsImpressionWithOrWithoutData) {
  sdk.Init("key");
  AdOutcome withData;
  withData.revenue = 0.5;
  AdOutcome withoutData;
  withoutData.paid = PaidReport::NoValue;
  // The two loads below take these outcomes in turn: the first banner reports 0.5, the second has
  // its data withheld and so passes a null pointer.
  sdk.Network().Script().SetFormat(AdFormat::Banner, {withData, withoutData});
  WatchImpressions();
  // A local copy, so that switching on adaptive affects just this banner. The journal shows the
  // flag as "SMART 0x0 adaptive".
  LevelPlayBannerSize smart = LevelPlayBannerSize::SMART();
  smart.SetAdaptive(true);
  sdk.LoadBanner(smart, LevelPlayBannerPosition::TOP);
  world.RunFor(0.25);
  // The first banner goes before the second is loaded, and the journal must show the destroy
  // between the two loads.
  sdk.DestroyBanner();
  sdk.LoadBanner(LevelPlayBannerSize::Custom(468, 90), LevelPlayBannerPosition::TOP);
  world.RunFor(0.25);
  EXPECT_EQ(events,
            (std::vector<std::string>{"impression banner 0.500000", "impression without data"}));
  EXPECT_TRUE(sdk.Banner().loaded);
  // The whole journal is compared, so one more recorded call or a changed order fails the test.
  // The custom size must appear as 468x90, width first.
  EXPECT_EQ(sdk.Network().Journal().Lines(),
            (std::vector<std::string>{
                "IronSource.Init key", "IronSource.LoadBanner SMART 0x0 adaptive top",
                "IronSource.DestroyBanner", "IronSource.LoadBanner CUSTOM 468x90 top"}));
}

}  // namespace
