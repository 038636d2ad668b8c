// The AdMob stand-in: scripted loads per format and unit, the callbacks of a show, banners, the
// journal and the app-state notifier.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/core.h"

namespace {

// Drives the ad SDK through scripted outcomes and compares the callbacks, journal lines and
// threads with what is expected. Delivery is switched to pumped mode, so answers wait until
// Deliver is called, and a test can act between a request and its answer. The usual path is to
// script an outcome, load an ad with LoadAd, attach Watch, show the ad, deliver, and compare the
// events list, whose order is part of the check.
class AdMobTest : public testing::Test {
 protected:
  World world;
  MobileAds& sdk = world.Service<MobileAds>();
  std::vector<std::string> events;

  void SetUp() override { sdk.Network().Delivery().SetPumped(true); }
  void Deliver() { sdk.Network().Delivery().Pump(); }

  // Records every callback of a loaded ad by name.
  void Watch(FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened.Add(this, "opened", [this] { events.push_back("opened"); });
    ad.OnAdImpressionRecorded.Add(this, "impression", [this] { events.push_back("impression"); });
    ad.OnAdClicked.Add(this, "clicked", [this] { events.push_back("clicked"); });
    ad.OnAdPaid.Add(this, "paid", [this](const std::optional<AdValue>& v) {
      // The value arrives in millionths of the currency unit, so revenue of 0.0025 is recorded as
      // "paid 2500 USD".
      events.push_back(v ? "paid " + std::to_string(v->Value) + " " + v->CurrencyCode
                         : "paid without value");
    });
    ad.OnAdFullScreenContentFailed.Add(this, "failed", [this](const AdError& e) {
      events.push_back("failed " + std::to_string(e.GetCode()) + " " + e.GetMessage());
    });
    ad.OnAdFullScreenContentClosed.Add(this, "closed", [this] { events.push_back("closed"); });
  }

  // Returns null when the load produced no ad. The callback writes to a local by reference, so the
  // delivery has to happen before this returns.
  template <class Ad>
  std::shared_ptr<Ad> LoadAd(const std::string& unit) {
    std::shared_ptr<Ad> loaded;
    Ad::Load(unit, {}, [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError>) { loaded = ad; });
    Deliver();
    return loaded;
  }
};

TEST_F(AdMobTest, EachScriptedLoadResultReachesTheLoadCallback) {
  struct Case {
    LoadResult result;
    int code;
    const char* message;
    const char* expected;
  } cases[] = {
      {LoadResult::Fill, -1, "", "ad"},
      {LoadResult::NoFill, -1, "", "error 3 No fill."},
      {LoadResult::Error, 2, "Network error.", "error 2 Network error."},
      {LoadResult::Empty, -1, "", "neither"},
      {LoadResult::Silent, -1, "", "no answer"},
  };
  for (const Case& c : cases) {
    AdOutcome o;
    o.result = c.result;
    // A code of -1 means that the outcome's own default stays in place, as in the no-fill case,
    // which expects error 3.
    if (c.code >= 0) o.errorCode = c.code;
    o.errorMessage = c.message;
    sdk.Network().Script().SetFormat(AdFormat::Rewarded, {o});
    // Stays unchanged if the callback never runs, which separates Silent from Empty, where the
    // callback runs with neither an ad nor an error.
    std::string got = "no answer";
    RewardedAd::Load("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> e) {
      got = ad  ? "ad"
            : e ? "error " + std::to_string(e->GetCode()) + " " + e->GetMessage()
                : "neither";
    });
    Deliver();
    EXPECT_EQ(got, c.expected) << static_cast<int>(c.result);
  }
}

TEST_F(AdMobTest, AnEmptyUnitIdNeverFills) {
  std::optional<LoadAdError> error;
  // Nothing is scripted here, so the refusal with code 1 comes from the empty unit id itself.
  InterstitialAd::Load("", {}, [&](auto ad, std::optional<LoadAdError> e) {
    EXPECT_FALSE(ad);
    error = e;
  });
  Deliver();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), 1);
}

TEST_F(AdMobTest, ARewardedShowOpensPaysRewardsAndCloses) {
  AdOutcome o;
  o.revenue = 0.0025;
  o.clicked = true;
  // Makes the reward callback run twice for one show, hence the two equal lines below.
  // std::to_string prints six decimals, so an amount of 5 reads "5.000000".
  o.duplicateReward = true;
  o.rewardAmount = 5;
  sdk.Network().Script().SetUnit("reward", {o});
  auto ad = LoadAd<RewardedAd>("reward");
  ASSERT_TRUE(ad);
  Watch(*ad);
  EXPECT_TRUE(ad->CanShowAd());
  ad->Show([this](const Reward& r) { events.push_back("reward " + std::to_string(r.Amount)); });
  // The ad stops being showable as soon as Show is called, before any callback has been delivered.
  EXPECT_FALSE(ad->CanShowAd());
  Deliver();
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked", "paid 2500 USD",
                                              "reward 5.000000", "reward 5.000000", "closed"}));
}

TEST_F(AdMobTest, ScriptedShowOutcomes) {
  struct Case {
    const char* name;
    AdOutcome outcome;
    std::vector<std::string> expected;
  };
  AdOutcome fails;
  // A failed show reports the failure alone, with no opened or closed event. Only the message is
  // scripted, so the code stays 0.
  fails.showFails = true;
  fails.showErrorMessage = "Ad expired.";
  AdOutcome neverCloses;
  neverCloses.neverCloses = true;
  neverCloses.paid = PaidReport::NoValue;
  AdOutcome unpaid;
  unpaid.paid = PaidReport::None;
  const Case cases[] = {
      {"show failure", fails, {"failed 0 Ad expired."}},
      {"never closes", neverCloses, {"opened", "impression", "paid without value"}},
      {"no paid report", unpaid, {"opened", "impression", "closed"}},
  };
  for (const Case& c : cases) {
    // The list belongs to the fixture, so events left from the previous case would otherwise count
    // against this one.
    events.clear();
    sdk.Network().Script().SetUnit("inter", {c.outcome});
    auto ad = LoadAd<InterstitialAd>("inter");
    ASSERT_TRUE(ad) << c.name;
    Watch(*ad);
    ad->Show();
    Deliver();
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

TEST_F(AdMobTest, ADestroyedOrDroppedAdRaisesNothingMore) {
  auto destroyed = LoadAd<InterstitialAd>("a");
  auto dropped = LoadAd<RewardedInterstitialAd>("b");
  ASSERT_TRUE(destroyed && dropped);
  Watch(*destroyed);
  Watch(*dropped);
  destroyed->Show();
  dropped->Show(nullptr);
  // Both shows are still undelivered at this point. One ad is destroyed while its pointer is kept,
  // the other loses its last owner; in either case the pending callbacks must be discarded.
  destroyed->Destroy();
  dropped.reset();
  Deliver();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(destroyed->CanShowAd());
}

TEST_F(AdMobTest, ASecondShowOfOneAdFails) {
  auto ad = LoadAd<InterstitialAd>("a");
  ASSERT_TRUE(ad);
  ad->Show();
  Deliver();
  // Attached after the first show has been delivered, so the list holds events of the second show
  // alone.
  Watch(*ad);
  ad->Show();
  Deliver();
  ASSERT_EQ(events.size(), 1u);
  // rfind from position 0 tests for a prefix: the code must be 1, while the message may be
  // anything.
  EXPECT_EQ(events[0].rfind("failed 1", 0), 0u);
}

TEST_F(AdMobTest, ABannerAnswersOnlyItsLatestLoad) {
  AdOutcome noFill;
  noFill.result = LoadResult::NoFill;
  // Outcomes are used in order, one per load: the first load gets the no-fill and the second a
  // filled banner. Both are requested before the delivery, so the first answer is already out of
  // date and its failure is not reported.
  sdk.Network().Script().SetFormat(AdFormat::Banner, {noFill, AdOutcome{}});
  auto banner = BannerView::Create("banner", AdSize::Banner(), AdPosition::Top);
  ASSERT_TRUE(banner);
  banner->OnBannerAdLoaded.Add(this, "loaded", [this] { events.push_back("loaded"); });
  banner->OnBannerAdLoadFailed.Add(this, "failed", [this](const LoadAdError& e) {
    events.push_back("failed " + e.GetMessage());
  });
  banner->LoadAd({});  // the no-fill, overtaken by the next load
  banner->LoadAd({});
  Deliver();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_TRUE(banner->IsVisible());
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Destroy();
  // A destroyed banner raises nothing for a new load, so the count stays at the single "loaded"
  // from before.
  banner->LoadAd({});
  Deliver();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdMobTest, TheJournalHasEveryCallInOrder) {
  RequestConfiguration config;
  config.TestDeviceIds = {"SIMULATOR"};
  config.ChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  sdk.SetRequestConfiguration(config);
  sdk.Initialize([](const InitializationStatus&) {});
  AppOpenAd::Load("open", ScreenOrientation::Landscape, {}, [](auto, auto) {});
  auto banner = BannerView::Create("b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  // Read without a delivery, so calls must be entered when they are made and not when they are
  // answered.
  EXPECT_EQ(sdk.Network().Journal().Lines(),
            (std::vector<std::string>{
                "MobileAds.SetRequestConfiguration test device SIMULATOR; child-directed 0",
                "MobileAds.Initialize", "AppOpenAd.Load landscape open",
                "BannerView.Create b 300x250 at bottom-left"}));
}

TEST_F(AdMobTest, TheAppStateArrivesOnTheSdkThreadAndTheExecutorRunsNextFrame) {
  std::vector<std::string> seen;
  sdk.AppStateChanged.Add(this, "state", [&](AppState state) {
    // Tags each entry with the thread that runs the handler. The work passed to ExecuteInUpdate is
    // absent after Deliver and appears only once the World ticks, on the main thread, where
    // touching game objects belongs.
    seen.push_back(std::string(AppStateName(state)) + (MainThread::IsCurrent() ? " main" : " sdk"));
    sdk.ExecuteInUpdate([&] { seen.push_back(MainThread::IsCurrent() ? "update main" : "?"); });
  });
  sdk.NotifyAppState(AppState::Foreground);
  Deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"Foreground sdk"}));
  world.Tick(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"Foreground sdk", "update main"}));
}

}  // namespace
