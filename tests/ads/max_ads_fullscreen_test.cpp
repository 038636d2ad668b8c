// The MAX adapter's full-screen units: load, show, failures and retries, the rewarded outcomes and
// the hand-over of the SDK's worker-thread callbacks to the main thread.
#include <algorithm>
#include <thread>

#include "max_ads_rig.h"

namespace max_ads_test {
namespace {

// Runs the interstitial, rewarded and high app-open units of the real MAX adapter through the same
// load, show and failure steps, using a table that holds the calls and expected texts of each.
// Separate tests cover the low app-open unit, the rewarded callback and the thread hand-over. SDK
// answers are queued: Pump delivers them on the SDK's side, and the adapter acts on them in the
// next frame. A unit must therefore be settled after its load before a show can find it ready.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One row of the table. The three function pointers hide the differing method names, so a test can
// load, query and show any unit in the same way; lambdas without captures convert to them.
struct Unit {
  const char* name;
  const char* id;
  void (*load)(MaxAdsManager&);
  bool (*ready)(MaxAdsManager&);
  void (*show)(MaxAdsManager&);
  const char* loadCall;
  const char* showCall;
  const char* loadedText;
  std::vector<std::string> shownEvents;
  const char* errorEvent;
  bool showClosesGate;  // closes the app-open gate even with nothing to show
};

const std::vector<Unit>& Units() {
  // Built at the first call and shared by the tests, which read it by const reference. The event
  // lists are in sending order, with the revenue events between the shown and the end event.
  static const std::vector<Unit> units = {
      {"interstitial",
       "max-inter",
       [](MaxAdsManager& m) { m.LoadInterstitial(); },
       [](MaxAdsManager& m) { return m.isInterstitialLoaded(); },
       [](MaxAdsManager& m) { m.ShowInterstitialAd(); },
       "MaxSdk.LoadInterstitial max-inter",
       "MaxSdk.ShowInterstitial max-inter",
       "Loaded Inter",
       {"MAX_Inter_Shown", "ad_impression", "ad_impression_MAX_inter", "all_ad_impression_Inter",
        "all_ad_impression", "MAX_Inter_End"},
       "MAX_Inter_Error",
       false},
      {"rewarded",
       "max-rewarded",
       [](MaxAdsManager& m) { m.LoadRewardedAd(); },
       [](MaxAdsManager& m) { return m.isRewardedLoaded(); },
       [](MaxAdsManager& m) { m.ShowRewardedAd([](bool) {}); },
       "MaxSdk.LoadRewardedAd max-rewarded",
       "MaxSdk.ShowRewardedAd max-rewarded",
       "Loaded Rewarded",
       {"MAX_Rewarded_Shown", "ad_impression", "ad_impression_MAX_Rewarded",
        "all_ad_impression_Rewarded", "all_ad_impression", "MAX_Rewarded_End"},
       "MAX_Rewarded_Error",
       false},
      {"high app-open",
       "max-high-open",
       [](MaxAdsManager& m) { m.LoadHighAppOpenAd(); },
       [](MaxAdsManager& m) { return m.IsHighAppOpenAdAvailable(); },
       [](MaxAdsManager& m) { m.ShowHighAppOpenAd(); },
       "MaxSdk.LoadAppOpenAd max-high-open",
       "MaxSdk.ShowAppOpenAd max-high-open",
       "Loaded AppOpen",
       {"MAX_HAppOpen_Shown", "ad_impression", "ad_impression_MAX_AppOpen",
        "all_ad_impression_AppOpen", "all_ad_impression", "MAX_HAppOpen_End"},
       "MAX_HAppOpen_Error",
       true},
  };
  return units;
}

// Started with the high app-open unit left out, so that every unit is loaded by the test alone;
// the id is back for the next operation, which copies the ids first.
void StartForUnits(MaxScene& scene) {
  scene.ids->AppLovinHighAppOpenID = "";
  scene.Started();
  scene.ids->AppLovinHighAppOpenID = "max-high-open";
}

// The load fills and the unit becomes ready; the error comes when it is shown.
AdOutcome ShowFails() {
  AdOutcome o;
  o.showFails = true;
  return o;
}

AdOutcome NoFill() {
  AdOutcome o;
  o.result = LoadResult::NoFill;
  return o;
}

TEST(MaxFullScreen, AFilledUnitLoadsShowsOnceAndReportsItsLifecycle) {
  for (const Unit& u : Units()) {
    // A new scene for each unit, so that journals, loaded ads and the app-open gate do not carry
    // over from the unit before.
    MaxScene scene;
    StartForUnits(scene);
    u.load(*scene.max);
    // Checked before any answer is delivered: the load call goes out at once and is the only SDK
    // call made.
    EXPECT_EQ(scene.Calls(), std::vector<std::string>{u.loadCall}) << u.name;
    scene.Settle();
    EXPECT_TRUE(u.ready(*scene.max)) << u.name;
    EXPECT_TRUE(scene.log.Contains(u.loadedText)) << u.name;

    scene.Clear();
    u.show(*scene.max);
    EXPECT_EQ(scene.Calls(), std::vector<std::string>{u.showCall}) << u.name;
    scene.Settle();
    EXPECT_EQ(scene.Events(), u.shownEvents) << u.name;
    EXPECT_EQ(scene.journal.Names(), std::vector<std::string>{"LoadAd"}) << u.name;
    EXPECT_FALSE(scene.google->CanShowAppOpen) << u.name;
    // Showing uses the ad up, so the unit is not ready again until another load.
    EXPECT_FALSE(u.ready(*scene.max)) << u.name;
    // The reload cycle reloads no MAX unit.
    EXPECT_EQ(scene.Calls(), std::vector<std::string>{u.showCall}) << u.name;
  }
}

TEST(MaxFullScreen, AFailedLoadIsOnlyLoggedAndALaterLoadTriesAgain) {
  for (const Unit& u : Units()) {
    MaxScene scene;
    // The first load takes NoFill and the second the default outcome, which fills. The high
    // app-open unit is left out of the start, so the start does not use up the first answer.
    scene.sdk.Network().Script().SetUnit(u.id, {NoFill(), AdOutcome{}});
    StartForUnits(scene);
    u.load(*scene.max);
    scene.Settle();
    EXPECT_FALSE(u.ready(*scene.max)) << u.name;
    EXPECT_TRUE(scene.log.Contains("No Fill")) << u.name;
    // A failed load sends no error event and starts no reload cycle; both belong to a failed show.
    EXPECT_TRUE(scene.Events().empty()) << u.name;
    EXPECT_TRUE(scene.journal.Names().empty()) << u.name;

    u.load(*scene.max);
    scene.Settle();
    EXPECT_TRUE(u.ready(*scene.max)) << u.name;
    const std::vector<std::string> calls = scene.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), u.loadCall), 2) << u.name;
  }
}

TEST(MaxFullScreen, AFailedShowRestartsTheReloadCycleAndSendsTheError) {
  for (const Unit& u : Units()) {
    MaxScene scene;
    scene.sdk.Network().Script().SetUnit(u.id, {ShowFails()});
    StartForUnits(scene);
    u.load(*scene.max);
    scene.Settle();
    scene.Clear();
    u.show(*scene.max);
    scene.Settle();
    EXPECT_EQ(scene.Events(), std::vector<std::string>{u.errorEvent}) << u.name;
    EXPECT_EQ(scene.journal.Names(), std::vector<std::string>{"LoadAd"}) << u.name;
  }
}

TEST(MaxFullScreen, AShowWithNothingLoadedAsksTheSdkForNothing) {
  for (const Unit& u : Units()) {
    MaxScene scene;
    StartForUnits(scene);
    u.show(*scene.max);
    scene.Settle();
    EXPECT_FALSE(Has(scene.Calls(), u.showCall)) << u.name;
    EXPECT_TRUE(scene.Events().empty()) << u.name;
    // The high app-open unit closes the gate before it looks for an ad, so the gate ends closed
    // though nothing was shown. Interstitial and rewarded leave it open.
    EXPECT_EQ(scene.google->CanShowAppOpen, !u.showClosesGate) << u.name;
  }
}

TEST(MaxFullScreen, AnEmptyIdLoadsNothing) {
  for (const Unit& u : Units()) {
    MaxScene scene;
    StartForUnits(scene);
    // The ids go empty after the start. A load copies them first, so the change counts without
    // starting the SDK again.
    scene.ids->AppLovinInterstitialID = "";
    scene.ids->AppLovinRewardedID = "";
    scene.ids->AppLovinHighAppOpenID = "";
    u.load(*scene.max);
    scene.Settle();
    EXPECT_TRUE(scene.Calls().empty()) << u.name;
    EXPECT_FALSE(u.ready(*scene.max)) << u.name;
  }
}

// The SDK's app-open events are per format: once the low unit is set up too, each event runs the
// handlers of both units.
TEST_F(MaxRig, TheLowAppOpenUnitLoadsAndShowsOnlyOnceItIsSetUp) {
  max->Init();
  Settle();
  EXPECT_FALSE(Has(Calls(), "MaxSdk.LoadAppOpenAd max-low-open"));
  Clear();
  max->InitializeLowAppOpen();
  // Setting up the low unit also makes its first load, so no separate load call is needed here.
  EXPECT_EQ(Calls(), std::vector<std::string>{"MaxSdk.LoadAppOpenAd max-low-open"});
  Settle();
  ASSERT_TRUE(max->IsLowAppOpenAdAvailable());
  max->ShowLowAppOpenAd();
  EXPECT_FALSE(google->CanShowAppOpen);
  EXPECT_TRUE(Has(Calls(), "MaxSdk.ShowAppOpenAd max-low-open"));
  Settle();
  // Revenue events are left out by the prefix. In each pair the handler of the high unit, which
  // was set up first, runs before that of the low one.
  std::vector<std::string> lifecycle;
  for (const std::string& name : Events())
    if (name.rfind("MAX_", 0) == 0) lifecycle.push_back(name);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"MAX_HAppOpen_Shown", "MAX_LAppOpen_Shown",
                                                 "MAX_HAppOpen_End", "MAX_LAppOpen_End"}));
  // One ad was shown, but the handlers of two units ran, so the reload cycle is asked for twice.
  EXPECT_EQ(journal.Names(), (std::vector<std::string>{"LoadAd", "LoadAd"}));
}

// ---- Rewarded outcomes

TEST(MaxRewarded, TheRewardIsPaidOnceAndOnlyWhenEarned) {
  // A failed show answers false once, while an ad closed early gives no answer at all. A caller
  // therefore cannot wait for false to learn that the reward was missed. A reward reported twice
  // still gives one true.
  struct Case {
    const char* name;
    bool reward;
    bool duplicateReward;
    bool showFails;
    std::vector<bool> reports;
  } cases[] = {
      {"earned", true, false, false, {true}},
      {"closed without a reward", false, false, false, {}},
      {"reward reported twice", true, true, false, {true}},
      {"failed to show", true, false, true, {false}},
  };
  for (const Case& c : cases) {
    MaxScene scene;
    AdOutcome o;
    o.reward = c.reward;
    o.duplicateReward = c.duplicateReward;
    o.showFails = c.showFails;
    scene.sdk.Network().Script().SetUnit("max-rewarded", {o});
    scene.Started();
    scene.max->LoadRewardedAd();
    scene.Settle();
    ASSERT_TRUE(scene.max->isRewardedLoaded()) << c.name;
    std::vector<bool> reports;
    scene.max->ShowRewardedAd([&](bool earned) { reports.push_back(earned); });
    scene.Settle();
    EXPECT_EQ(reports, c.reports) << c.name;
  }
}

// The consent dialog starts the ad networks again; MAX's handlers must not double.
TEST_F(MaxRig, AWatchedRewardedAdPaysOnceHoweverOftenMaxWasStarted) {
  max->Init();
  // The second start comes before the first has been answered and the third after both are
  // settled, so handlers must stay single in either case.
  max->Init();
  Settle();
  max->Init();
  Settle();
  max->LoadRewardedAd();
  Settle();
  Clear();
  std::vector<bool> reports;
  max->ShowRewardedAd([&](bool earned) { reports.push_back(earned); });
  Settle();
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "MAX_Rewarded_Shown", "ad_impression", "ad_impression_MAX_Rewarded",
                          "all_ad_impression_Rewarded", "all_ad_impression", "MAX_Rewarded_End"}));
  EXPECT_EQ(journal.Names(), std::vector<std::string>{"LoadAd"});
}

TEST_F(MaxRig, ARewardedShowThatIsNotReadyNeverCallsBack) {
  Started();
  int answers = 0;
  max->ShowRewardedAd([&](bool) { ++answers; });
  Settle();
  // Not ready means silence, not false: the callback is dropped and the SDK is not asked to show
  // anything.
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(Has(Calls(), "MaxSdk.ShowRewardedAd max-rewarded"));
}

// ---- Threads

TEST_F(MaxRig, WorkerCallbacksRunOnTheMainThreadInTheNextFrameInArrivalOrder) {
  Started();
  max->LoadRewardedAd();
  Settle();
  Clear();
  const std::thread::id mainThread = std::this_thread::get_id();
  bool onMain = false;
  max->ShowRewardedAd([&](bool) {
    onMain = std::this_thread::get_id() == mainThread;
    journal.Note("reward");
  });
  // Pump alone delivers the callbacks without running a frame. The events, the journal and the
  // gate must still be untouched, as nothing may be acted on outside the main thread.
  sdk.Network().Delivery().Pump();
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(journal.Names().empty());
  EXPECT_TRUE(google->CanShowAppOpen);

  // A single frame has to work off the whole queue, from the shown event to the end event.
  world.RunFrames(1);
  EXPECT_TRUE(onMain);
  // The reward was reported before the close, so the callback runs ahead of the reload that the
  // close brings.
  EXPECT_EQ(journal.Names(), (std::vector<std::string>{"reward", "LoadAd"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "MAX_Rewarded_Shown", "ad_impression", "ad_impression_MAX_Rewarded",
                          "all_ad_impression_Rewarded", "all_ad_impression", "MAX_Rewarded_End"}));
  EXPECT_FALSE(google->CanShowAppOpen);
}

}  // namespace
}  // namespace max_ads_test
