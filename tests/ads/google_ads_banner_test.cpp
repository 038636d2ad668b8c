// The AdMob banner and native banner: each stage of both chains scripted against the SDK journal,
// sizes by kind and device, the hide settings, the gates, empty ids and stale answers.
#include <string>
#include <vector>

#include "google_ads_banner_rig.h"
#include "platform/device/memory.h"

namespace google_ads_test {
namespace {

using GoogleBanners = BannerRig;
using Lines = std::vector<std::string>;

// Tails of the SDK journal lines: unit id, size and position. The ids are those BannerRig sets and
// the sizes are the phone's, so a change in the rig has to be repeated here.
const char* const kFirst = "banner 320x50 at top";
const char* const kSecond = "low-banner 320x50 at top";
const char* const kNative = "native 300x250 at bottom-left";

// Rebuilds a whole journal line: View("Create", kFirst) gives "BannerView.Create banner 320x50 at
// top". The prefix must stay the one BannerRig::Views filters by.
std::string View(const char* call, const char* view) {
  return std::string("BannerView.") + call + " " + view;
}

// Each case scripts one answer for each of the two units and compares everything that follows. A
// loaded banner hides the MAX and LevelPlay banners; only when both units fail is LevelPlay asked
// to show, and then nothing is sent as an event.
TEST_F(GoogleBanners, TheBannerChainWalksFromTheFirstBannerToLevelPlay) {
  struct Case {
    const char* name;
    AdOutcome first;
    AdOutcome second;
    Lines views;
    Lines adapters;
    Lines trace;
    Lines events;
  } cases[] = {
      {"first loads",
       Fill(),
       Fail(),
       {View("Create", kFirst), View("LoadAd", kFirst)},
       {"M.HideBanner", "I.HideBanner"},
       {"ormel => Requsting Admob First Banner", "ormel => Admob First Banner Loaded"},
       {"ad_impression_Admob_Banner", "all_ad_impression_Banner", "all_ad_impression"}},
      {"first fails, second loads",
       Fail(),
       Fill(),
       {View("Create", kFirst), View("LoadAd", kFirst), View("Destroy", kFirst),
        View("Create", kSecond), View("LoadAd", kSecond)},
       {"M.HideBanner", "I.HideBanner"},
       {"ormel => Requsting Admob First Banner", "ormel => Admob First Banner Failed",
        "ormel => Requsting Admob Second Banner", "ormel => Admob Second Banner Loaded"},
       {"ad_impression_Admob_Banner", "all_ad_impression_Banner", "all_ad_impression"}},
      {"both fail",
       Fail(),
       Fail(),
       {View("Create", kFirst), View("LoadAd", kFirst), View("Destroy", kFirst),
        View("Create", kSecond), View("LoadAd", kSecond), View("Hide", kSecond),
        View("Destroy", kSecond)},
       {"I.ShowBanner"},
       {"ormel => Requsting Admob First Banner", "ormel => Admob First Banner Failed",
        "ormel => Requsting Admob Second Banner", "ormel => Admob Second Banner Failed"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk.Network().Script().SetUnit("banner", {c.first});
    sdk.Network().Script().SetUnit("low-banner", {c.second});
    // A view left by the previous case is torn down before Forget, so its Destroy line is wiped
    // with the rest and the expected list can begin with Create.
    google->DestroyBanner();
    Forget();
    // Forget clears the two journals and the log, not this count, so the case compares only the
    // events added after it.
    const std::size_t eventsBefore = Events().size();
    const int clearsBefore = Memory::clearRequests();

    google->ShowBanner();
    Settle();
    // Outlasts the tenth of a second between the second failure and the call to LevelPlay. Without
    // it the last case would miss the Hide and Destroy of the second view as well as I.ShowBanner.
    RunReal(0.2);

    EXPECT_EQ(Views(), c.views);
    EXPECT_EQ(Adapters(), c.adapters);
    EXPECT_EQ(Trace(), c.trace);
    const std::vector<std::string> all = Events();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end()), c.events);
    // Only the first banner frees memory first.
    EXPECT_EQ(Memory::clearRequests() - clearsBefore, 1);
  }
}

// Brackets the wait from both sides: nothing has happened after 0.08 s, and the fallback has run
// after 0.08 + 0.04 = 0.12 s. The rig holds the time scale at 0, so a wait counted in game time
// would not end.
TEST_F(GoogleBanners, LevelPlayIsAskedATenthOfASecondOfRealTimeAfterTheSecondFailure) {
  // Scripts the banner format as a whole, so the first and the second unit both fail.
  sdk.Network().Script().SetFormat(AdFormat::Banner, {Fail()});
  google->ShowBanner();
  Deliver();  // the first banner fails, the second is asked for
  Deliver();  // the second fails: the wait starts
  ASSERT_TRUE(log.Contains("ormel => Admob Second Banner Failed"));

  RunReal(0.08);
  EXPECT_TRUE(Adapters().empty());
  // The failed view is still alive during the wait: its last line is the request, and it is
  // destroyed only when LevelPlay takes over.
  EXPECT_EQ(Views().back(), View("LoadAd", kSecond));

  RunReal(0.04);
  EXPECT_EQ(Adapters(), Lines{"I.ShowBanner"});
  EXPECT_EQ(Views().back(), View("Destroy", kSecond));
}

// The native chain has one AdMob stage here. After a failure the MAX adapter is asked if it has a
// medium rectangle id; otherwise the in-house placement is shown, provided the native gate is
// still open. The failed view is hidden and destroyed in all three failure cases.
TEST_F(GoogleBanners, TheNativeChainWalksToMaxOrTheInHousePlacement) {
  struct Case {
    const char* name;
    AdOutcome native;
    std::string mrec;
    bool gateOpenAtTheEnd;
    Lines views;
    Lines adapters;
    Lines shown;
    Lines events;
  } cases[] = {
      {"native loads",
       Fill(),
       "mrec",
       true,
       {View("Create", kNative), View("LoadAd", kNative)},
       {"M.HideNativeBanner"},
       {},
       {"ad_impression_Admob_N_Banner", "all_ad_impression_N_Banner", "all_ad_impression"}},
      {"fails, MAX has a medium rectangle",
       Fail(),
       "mrec",
       true,
       {View("Create", kNative), View("LoadAd", kNative), View("Hide", kNative),
        View("Destroy", kNative)},
       {"M.ShowNativeBanner"},
       {},
       {}},
      {"fails, MAX has none",
       Fail(),
       "",
       true,
       {View("Create", kNative), View("LoadAd", kNative), View("Hide", kNative),
        View("Destroy", kNative)},
       {},
       {"NativeInHouse.ShowAd"},
       {}},
      {"fails, MAX has none, gate closed meanwhile",
       Fail(),
       "",
       false,
       {View("Create", kNative), View("LoadAd", kNative), View("Hide", kNative),
        View("Destroy", kNative)},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk.Network().Script().SetUnit("native", {c.native});
    max->mrecAdUnitId = c.mrec;
    // The gate must be open when the request is made, whatever the previous case left behind, or
    // no view would be created.
    gates->CanShowNative = true;
    google->DestroyNativeBanner();
    Forget();
    const std::size_t eventsBefore = Events().size();

    google->ShowNativeBanner();
    // Set between the request and its answer. In the last case the gate is open for the request
    // and closed by the time the fallback looks at it, so the in-house placement stays hidden.
    gates->CanShowNative = c.gateOpenAtTheEnd;
    Settle();
    RunReal(0.2);

    EXPECT_EQ(Views(), c.views);
    EXPECT_EQ(Adapters(), c.adapters);
    // Placements drops repeats, so this tells which placement was shown, not how many times.
    EXPECT_EQ(Placements("ShowAd"), c.shown);
    const std::vector<std::string> all = Events();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end()), c.events);
  }
}

// The small banner is 320x50 on a phone and 468x90 on a tablet, while the large one is requested
// as -1x0 on both. The native size depends on the device alone: kind None stops the ordinary
// banner but not the native one.
TEST_F(GoogleBanners, SizeAndPositionFollowTheKindAndTheDevice) {
  using Kind = AdsManager::BannerType;
  struct Case {
    bool native;
    Kind kind;
    bool phone;
    Lines views;
  } cases[] = {
      {false, Kind::SmallBanner, true, {View("Create", kFirst), View("LoadAd", kFirst)}},
      {false,
       Kind::SmallBanner,
       false,
       {"BannerView.Create banner 468x90 at top", "BannerView.LoadAd banner 468x90 at top"}},
      {false,
       Kind::LargeBanner,
       true,
       {"BannerView.Create banner -1x0 at top", "BannerView.LoadAd banner -1x0 at top"}},
      {false,
       Kind::LargeBanner,
       false,
       {"BannerView.Create banner -1x0 at top", "BannerView.LoadAd banner -1x0 at top"}},
      {false, Kind::None, true, {}},
      {true, Kind::None, true, {View("Create", kNative), View("LoadAd", kNative)}},
      {true,
       Kind::None,
       false,
       {"BannerView.Create native 400x400 at bottom-left",
        "BannerView.LoadAd native 400x400 at bottom-left"}},
  };
  // Answers are held: only the requests are looked at.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "native " << c.native << ", kind "
                                      << static_cast<int>(c.kind) << ", phone " << c.phone);
    // Both views go before Forget, so neither teardown shows up in the lines of this case.
    google->DestroyBanner();
    google->DestroyNativeBanner();
    // Kind and device are set before the request because the size is already fixed in the Create
    // line.
    manager->Banner = c.kind;
    UsePhone(c.phone);
    Forget();
    c.native ? google->ShowNativeBanner() : google->ShowBanner();
    EXPECT_EQ(Views(), c.views);
  }
}

// The units are scripted to fail so that a request made by mistake would walk on down the chain
// and leave traces in the views, the adapters or the log.
TEST_F(GoogleBanners, KindNoneRequestsNothingAndNeverReachesTheSecondBanner) {
  manager->Banner = AdsManager::BannerType::None;
  sdk.Network().Script().SetFormat(AdFormat::Banner, {Fail()});
  google->ShowBanner();
  Settle();
  // Longer than the 0.1 s wait, so a late call to LevelPlay would be caught too.
  RunReal(0.3);
  EXPECT_TRUE(Views().empty());
  EXPECT_TRUE(Adapters().empty());
  EXPECT_FALSE(log.Contains("Second Banner"));
}

// The gate is read again at each stage. Closed before the request, it leaves no view and no trace;
// closed after it, the first failure is still logged, but the second unit, LevelPlay and the
// in-house placements are not asked.
TEST_F(GoogleBanners, AClosedGateStopsTheRequestAndTheChainSilently) {
  sdk.Network().Script().SetFormat(AdFormat::Banner, {Fail()});
  struct Case {
    const char* name;
    bool native;
    bool closedBeforeRequest;
    Lines views;
    Lines trace;
  } cases[] = {
      {"banner gate closed", false, true, {}, {}},
      {"native gate closed", true, true, {}, {}},
      {"banner gate closed after the first request",
       false,
       false,
       {View("Create", kFirst), View("LoadAd", kFirst)},
       {"ormel => Requsting Admob First Banner", "ormel => Admob First Banner Failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gates->CanShowBanner = gates->CanShowNative = true;
    google->DestroyBanner();
    Forget();
    // A reference into the gates component, so the assignments below close the gate the adapter
    // reads and not a copy.
    bool& gate = c.native ? gates->CanShowNative : gates->CanShowBanner;
    if (c.closedBeforeRequest) gate = false;
    c.native ? google->ShowNativeBanner() : google->ShowBanner();
    // Matters for the third case, where the request is out and its answer has not been handled
    // yet. For the other two the gate is closed already.
    gate = false;
    Settle();
    RunReal(0.3);
    EXPECT_EQ(Views(), c.views);
    EXPECT_EQ(Trace(), c.trace);
    EXPECT_TRUE(Adapters().empty());
    EXPECT_TRUE(Placements("ShowAd").empty());
    EXPECT_FALSE(google->NativeStatus());
  }
}

// With the keep setting a second show brings back the same view through Show, without a new
// request. With the destroy setting the hidden view is destroyed and a new one is created and
// loaded.
TEST_F(GoogleBanners, TheHideSettingKeepsTheLoadedViewOrReplacesIt) {
  using Banner = AdsManager::BannerBehavior;
  using Native = AdsManager::NativeBehavior;
  struct Case {
    const char* name;
    bool native;
    bool keep;
    Lines views;
  } cases[] = {
      {"banner kept",
       false,
       true,
       {View("Create", kFirst), View("LoadAd", kFirst), View("Hide", kFirst),
        View("Show", kFirst)}},
      {"banner replaced",
       false,
       false,
       {View("Create", kFirst), View("LoadAd", kFirst), View("Hide", kFirst),
        View("Destroy", kFirst), View("Create", kFirst), View("LoadAd", kFirst)}},
      {"native kept",
       true,
       true,
       {View("Create", kNative), View("LoadAd", kNative), View("Hide", kNative),
        View("Show", kNative)}},
      {"native replaced",
       true,
       false,
       {View("Create", kNative), View("LoadAd", kNative), View("Hide", kNative),
        View("Destroy", kNative), View("Create", kNative), View("LoadAd", kNative)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->BannerBehaviourOnHide = c.keep ? Banner::HideBanner : Banner::DestroyBanner;
    manager->NativeBehaviourOnHide = c.keep ? Native::HideNative : Native::DestroyNative;
    google->DestroyBanner();
    google->DestroyNativeBanner();
    Forget();
    // Used twice: the first show is settled so that a loaded view gets hidden, the second is not,
    // so the list ends at the request or at Show.
    const auto show = [&] { c.native ? google->ShowNativeBanner() : google->ShowBanner(); };
    show();
    Settle();
    c.native ? google->HideNativeBanner() : google->HideBanner();
    show();
    EXPECT_EQ(Views(), c.views);
  }
}

// With an empty id the view is still created and loaded, but the fallback starts without waiting
// for an answer. An empty banner id goes straight to LevelPlay, with no request for the second
// banner.
TEST_F(GoogleBanners, AnEmptyIdStartsTheFallbackAndStillAsksTheNetwork) {
  struct Case {
    const char* name;
    // A pointer to the config field lets one loop blank, test and restore a different id in each
    // case.
    std::string AdsConfigAndroid::*field;
    // Decides which id the first request uses: BannerID or NativeBanner when the tier is met,
    // LowBanner or LowNativeBanner below it. The blanked field has to be the one in use.
    bool tierMet;
    bool native;
    const char* view;
    Lines adapters;
  } cases[] = {
      {"empty BannerID",
       &AdsConfigAndroid::BannerID,
       true,
       false,
       " 320x50 at top",
       {"I.ShowBanner"}},
      {"empty LowBanner below the tier",
       &AdsConfigAndroid::LowBanner,
       false,
       false,
       " 320x50 at top",
       {"I.ShowBanner"}},
      {"empty NativeBanner",
       &AdsConfigAndroid::NativeBanner,
       true,
       true,
       " 300x250 at bottom-left",
       {"M.ShowNativeBanner"}},
      {"empty LowNativeBanner below the tier",
       &AdsConfigAndroid::LowNativeBanner,
       false,
       true,
       " 300x250 at bottom-left",
       {"M.ShowNativeBanner"}},
  };
  // Gives MAX a medium rectangle, so the native fallback goes there and not to the in-house
  // placement.
  max->mrecAdUnitId = "mrec";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = ids.get()->*c.field;
    ids.get()->*c.field = "";
    SetRamTier(c.tierMet);
    Forget();
    // The network's answer is held back: what follows is the failure routine's alone.
    c.native ? google->ShowNativeBanner() : google->ShowBanner();
    RunReal(0.2);
    EXPECT_EQ(Views(), (Lines{View("Create", c.view), View("LoadAd", c.view), View("Hide", c.view),
                              View("Destroy", c.view)}));
    EXPECT_EQ(Adapters(), c.adapters);
    ids.get()->*c.field = kept;
    // Releases the held answer and runs its handlers now, when the view is already gone, so that
    // it cannot turn up in the next case.
    sdk.Network().Delivery().Pump();
    world.RunFrames(1);
  }
}

// The status follows the existence of the view, not its visibility or its load result: a hidden
// view counts, and so does a failed one until the fallback wait is over and the view is destroyed.
TEST_F(GoogleBanners, NativeStatusHoldsWhileTheNativeViewExists) {
  enum class Step { Nothing, Hide, Destroy, FailAndWait, FailNoWait };
  struct Case {
    Step step;
    bool status;
  } cases[] = {
      {Step::Nothing, true},    {Step::Hide, true},         {Step::Destroy, false},
      {Step::FailNoWait, true}, {Step::FailAndWait, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    const bool fails = c.step == Step::FailAndWait || c.step == Step::FailNoWait;
    sdk.Network().Script().SetUnit("native", {fails ? Fail() : Fill()});
    google->ShowNativeBanner();
    Settle();
    if (c.step == Step::Hide) google->HideNativeBanner();
    if (c.step == Step::Destroy) google->DestroyNativeBanner();
    // Past the 0.1 s wait the failed view is gone. FailNoWait skips this and reads the status
    // while the wait is still running.
    if (c.step == Step::FailAndWait) RunReal(0.2);
    EXPECT_EQ(google->NativeStatus(), c.status);
    // Lets a fallback still waiting finish here; otherwise the one from FailNoWait would run into
    // the FailAndWait case that follows.
    RunReal(0.2);
  }
}

// The two banner placements are hidden together by each banner call, the native one by each native
// call. The lists are exact, so hiding a placement of the other kind fails the case.
TEST_F(GoogleBanners, BannerCallsHideOnlyTheirOwnInHousePlacements) {
  struct Case {
    const char* name;
    void (GoogleAdsManager::*call)();
    Lines hidden;
  } cases[] = {
      {"ShowBanner",
       &GoogleAdsManager::ShowBanner,
       {"BannerInHouse.HideInhouseAd", "LargeBannerInHouse.HideInhouseAd"}},
      {"HideBanner",
       &GoogleAdsManager::HideBanner,
       {"BannerInHouse.HideInhouseAd", "LargeBannerInHouse.HideInhouseAd"}},
      {"DestroyBanner",
       &GoogleAdsManager::DestroyBanner,
       {"BannerInHouse.HideInhouseAd", "LargeBannerInHouse.HideInhouseAd"}},
      {"ShowNativeBanner", &GoogleAdsManager::ShowNativeBanner, {"NativeInHouse.HideInhouseAd"}},
      {"HideNativeBanner", &GoogleAdsManager::HideNativeBanner, {"NativeInHouse.HideInhouseAd"}},
      {"DestroyNativeBanner",
       &GoogleAdsManager::DestroyNativeBanner,
       {"NativeInHouse.HideInhouseAd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    (google->*c.call)();
    // Read with no frame run in between, so the hiding has to happen inside the call itself and
    // not when an answer arrives.
    EXPECT_EQ(Placements("HideInhouseAd"), c.hidden);
    EXPECT_TRUE(Placements("ShowAd").empty());
  }
}

// Pump delivers the answer, but its effect waits for the next frame. Hiding the other networks'
// banners serves as the visible sign that the handler has run.
TEST_F(GoogleBanners, ALoadAnswerActsOnTheMainThreadInTheNextFrame) {
  google->ShowBanner();
  sdk.Network().Delivery().Pump();
  EXPECT_TRUE(Adapters().empty());
  world.RunFrames(1);
  EXPECT_EQ(Adapters(), (Lines{"M.HideBanner", "I.HideBanner"}));
}

TEST_F(GoogleBanners, AnAnswerForAReplacedViewLeavesTheNewRequestAlone) {
  // The answers are used in order: the failure goes to the first request, the fill to the one that
  // replaces it.
  sdk.Network().Script().SetUnit("banner", {Fail(), Fill()});
  google->ShowBanner();
  // The failure is on its way to the main thread when the banner is asked for again.
  sdk.Network().Delivery().Pump();
  google->ShowBanner();
  Settle();
  EXPECT_EQ(Views(), (Lines{View("Create", kFirst), View("LoadAd", kFirst), View("Destroy", kFirst),
                            View("Create", kFirst), View("LoadAd", kFirst)}));
  // Had the late failure been taken for the new view's, the chain would have moved on to the
  // second unit and dropped a good request.
  EXPECT_FALSE(log.Contains("ormel => Requsting Admob Second Banner"));
  EXPECT_EQ(Adapters(), (Lines{"M.HideBanner", "I.HideBanner"}));
}

TEST_F(GoogleBanners, DebugPrintsComeOnlyInDebugMode) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    google->DebugMode = debug;
    // A failure followed by a fill puts all three messages, failed, loaded and paid, within one
    // run.
    sdk.Network().Script().SetUnit("banner", {Fail()});
    sdk.Network().Script().SetUnit("low-banner", {Fill()});
    google->DestroyBanner();
    Forget();
    google->ShowBanner();
    Settle();
    // Comparing with the flag checks both directions: the text must be there in debug mode and
    // absent without it.
    EXPECT_EQ(log.Contains("Banner ad failed to load with error: no ad"), debug);
    EXPECT_EQ(log.Contains("Banner ad loaded."), debug);
    EXPECT_EQ(log.Contains("Banner ad received a paid event. (currency: USD, value: 100"), debug);
  }
}

TEST_F(GoogleBanners, DestroyingTheAdapterDestroysItsViews) {
  google->ShowBanner();
  google->ShowNativeBanner();
  Settle();
  // Drops the Create and LoadAd lines, leaving only what the destruction adds. The views go in the
  // order banner, native.
  Forget();
  Destroy(&google->gameObject());
  world.RunFrames(1);
  EXPECT_EQ(Views(), (Lines{View("Destroy", kFirst), View("Destroy", kNative)}));
}

}  // namespace
}  // namespace google_ads_test
