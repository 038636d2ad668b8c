// The MAX stand-in: no answers before its start-up, scripted units, the callbacks of a show and
// the ad views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads_sdk/max_sdk.h"
#include "platform/core.h"

namespace {

class MaxTest : public testing::Test {
 protected:
  World world;
  MaxSdk& sdk = world.Service<MaxSdk>();
  std::vector<std::string> events;

  // With pumping on, nothing answers until a test calls Deliver(), so each test decides exactly
  // when callbacks run and can check the state before and after.
  void SetUp() override { sdk.Network().Delivery().SetPumped(true); }
  void Deliver() { sdk.Network().Delivery().Pump(); }
  // Start-up is itself an answer that has to be delivered. Tests that expect loads to work call
  // this first, because a load made earlier gets no answer.
  void Start() {
    sdk.InitializeSdk();
    Deliver();
  }
  // Subscribes to one ad format's events and writes each callback as a line of text, so that a
  // test can compare a whole show, order included, with one list.
  void Watch(MaxFullScreenEvents& e) {
    // Builds the handler for callbacks that carry just a unit and its info. The inner lambda
    // captures by value because it runs long after Watch has returned; what points to a string
    // literal, which lives on.
    auto info = [this](const char* what) {
      return [this, what](const std::string& unit, const MaxAdInfo& i) {
        events.push_back(std::string(what) + " " + unit + " " + i.AdFormat + " " + i.NetworkName);
      };
    };
    e.OnAdLoadedEvent.Add(this, "loaded", info("loaded"));
    e.OnAdLoadFailedEvent.Add(this, "load failed",
                              [this](const std::string& unit, const MaxErrorInfo& err) {
                                events.push_back("load failed " + unit + " " +
                                                 std::to_string(err.Code) + " " + err.Message);
                              });
    e.OnAdDisplayedEvent.Add(this, "displayed", info("displayed"));
    e.OnAdDisplayFailedEvent.Add(
        this, "display failed",
        [this](const std::string& unit, const MaxErrorInfo& err, const MaxAdInfo&) {
          events.push_back("display failed " + unit + " " + std::to_string(err.Code));
        });
    e.OnAdRevenuePaidEvent.Add(this, "paid", [this](const std::string&, const MaxAdInfo& i) {
      events.push_back("paid " + std::to_string(i.Revenue));
    });
    e.OnAdReceivedRewardEvent.Add(this, "reward",
                                  [this](const std::string&, const MaxReward& r, const MaxAdInfo&) {
                                    events.push_back("reward " + std::to_string(r.Amount));
                                  });
    e.OnAdHiddenEvent.Add(this, "hidden", info("hidden"));
  }
};

TEST_F(MaxTest, NothingAnswersBeforeTheStartUpCompletes) {
  Watch(sdk.Interstitial);
  sdk.LoadInterstitial("inter");
  // Nothing comes out, and the early load is not kept for later either: after the start-up, the
  // list holds one "loaded" line, from the second load.
  Deliver();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
  int started = 0;
  sdk.OnSdkInitializedEvent.Add(this, "init", [&](const MaxSdkConfiguration&) { ++started; });
  sdk.SetSdkKey("key");
  Start();
  EXPECT_EQ(started, 1);
  sdk.LoadInterstitial("inter");
  Deliver();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded inter INTER AppLovin"}));
  EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
}

TEST_F(MaxTest, ARewardedShowRaisesItsCallbacksInOrderAndUsesTheAdUp) {
  Start();
  AdOutcome o;
  o.revenue = 0.5;
  o.network = "Meta";
  o.rewardAmount = 3;
  // A list of one outcome, which sets the values seen below: network "Meta", revenue 0.5 printed
  // as 0.500000, and a reward of 3.
  sdk.Network().Script().SetUnit("rew", {o});
  Watch(sdk.Rewarded);
  sdk.LoadRewardedAd("rew");
  Deliver();
  sdk.ShowRewardedAd("rew");
  // The show uses up the ad at once, before any of its callbacks has been delivered.
  EXPECT_FALSE(sdk.IsRewardedAdReady("rew"));
  Deliver();
  sdk.ShowRewardedAd("rew");  // nothing loaded any more
  Deliver();
  // The first show yields displayed, paid, reward and hidden, in that order. The second finds no
  // ad and yields a single display failure with code -24.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "loaded rew REWARDED Meta", "displayed rew REWARDED Meta", "paid 0.500000",
                        "reward 3", "hidden rew REWARDED Meta", "display failed rew -24"}));
}

TEST_F(MaxTest, ScriptedUnitsAnswerApart) {
  Start();
  AdOutcome noFill;
  noFill.result = LoadResult::NoFill;
  // Just "high" is scripted. "low" falls back to the default fill, whose network name is AppLovin.
  sdk.Network().Script().SetUnit("high", {noFill});
  Watch(sdk.AppOpen);
  sdk.LoadAppOpenAd("high");
  sdk.LoadAppOpenAd("low");
  Deliver();
  // Both units raise the same events, so the unit id in each line is what tells the two answers
  // apart.
  EXPECT_EQ(events, (std::vector<std::string>{"load failed high 204 No Fill",
                                              "loaded low APPOPEN AppLovin"}));
  EXPECT_FALSE(sdk.IsAppOpenAdReady("high"));
  EXPECT_TRUE(sdk.IsAppOpenAdReady("low"));
}

TEST_F(MaxTest, AnAdViewLoadsWhenCreatedAndADestroyedOneAnswersNothing) {
  Start();
  std::vector<std::string> views;
  sdk.Banner.OnAdLoadedEvent.Add(this, "loaded", [&](const std::string& unit, const MaxAdInfo&) {
    views.push_back("banner " + unit);
  });
  sdk.MRec.OnAdLoadedEvent.Add(this, "loaded", [&](const std::string& unit, const MaxAdInfo&) {
    views.push_back("mrec " + unit);
  });
  // Creating the view starts its load, so no separate load call follows. It also counts as visible
  // without being shown explicitly.
  sdk.CreateBanner("b", MaxAdViewPosition::TopCenter);
  sdk.SetBannerWidth("b", 320);
  sdk.CreateMRec("m", MaxAdViewPosition::CenterLeft);
  // Destroyed while its load is still waiting for Deliver(), so that answer is dropped and "mrec
  // m" does not appear.
  sdk.DestroyMRec("m");
  Deliver();
  EXPECT_EQ(views, (std::vector<std::string>{"banner b"}));
  EXPECT_TRUE(sdk.BannerState("b").visible);
  EXPECT_EQ(sdk.BannerState("b").width, 320);
  // Hiding changes the visible flag of a banner that is still there, whereas the destroyed MRec no
  // longer counts as created.
  sdk.HideBanner("b");
  EXPECT_FALSE(sdk.BannerState("b").visible);
  EXPECT_FALSE(sdk.MRecState("m").created);
}

}  // namespace
