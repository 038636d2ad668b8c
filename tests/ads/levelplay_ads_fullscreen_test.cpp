// The LevelPlay interstitial and rewarded video against scripted answers: what is loaded and
// shown, the lifecycle events, the reload cycle, the banner and the rewarded results.
#include <ostream>

#include "levelplay_ads_rig.h"

namespace levelplay_test {
namespace {

// Scripts the answer the SDK will give, then loads and shows an interstitial or a rewarded video
// through the real adapter and checks what came out. One table of cases runs both formats through
// the same steps, comparing SDK calls, lifecycle events, callback values, reload cycles and the
// banner's return. The single tests after it cover a missing key or configuration and the
// diagnostics. An answer arrives when Settle pumps it, so each load and each show is settled
// before its result is read.
struct ShowCase {
  const char* name;
  bool rewarded;
  AdOutcome outcome;
  bool loaded;
  std::vector<std::string> lifecycle;
  std::vector<bool> results;  // what the rewarded callback received
  int reloads;
  bool bannerAskedBack;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelPlayShows : public StartedRig, public ::testing::WithParamInterface<ShowCase> {};

// The prefix must stand at the very start: "IS_Inter_Shown" is kept, while revenue events such as
// "ad_impression" are dropped, as they have their own tests.
std::vector<std::string> Lifecycle(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (n.rfind("IS_", 0) == 0) out.push_back(n);
  return out;
}

TEST_P(LevelPlayShows, LoadShowAndAnswer) {
  const ShowCase& c = GetParam();
  const AdFormat format = c.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
  // The script has to be in place before the load, since the load already takes its answer from
  // it.
  sdk.Network().Script().SetFormat(format, {c.outcome});
  std::vector<bool> results;
  if (c.rewarded) {
    levelPlay->LoadRewarded();
    Settle();
    EXPECT_EQ(levelPlay->isRewardedLoaded(), c.loaded);
    levelPlay->ShowRewardedAd([&](bool earned) { results.push_back(earned); });
  } else {
    levelPlay->LoadInterstitial();
    Settle();
    EXPECT_EQ(levelPlay->isInterstitialLoaded(), c.loaded);
    levelPlay->ShowInterstitialAd();
  }
  Settle();
  const char* show = c.rewarded ? "IronSource.ShowRewardedVideo" : "IronSource.ShowInterstitial";
  EXPECT_EQ(Calls(show), c.loaded ? 1u : 0u);
  EXPECT_EQ(Lifecycle(EventNames()), c.lifecycle);
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(manager->reloads, c.reloads);
  EXPECT_EQ(journal.Count("A.ShowBanner"), c.bannerAskedBack ? 1 : 0);
}

// A default outcome fills the load, shows without error and pays one reward when the format is
// rewarded.
AdOutcome Fill() {
  return {};
}
// The load still succeeds; the failure comes at the show, so the unit reads as loaded until then.
AdOutcome ShowFails() {
  AdOutcome o;
  o.showFails = true;
  return o;
}
AdOutcome NoReward() {
  AdOutcome o;
  o.reward = false;
  return o;
}
// The SDK reports the reward twice, yet the table expects a single true: the callback must not pay
// a second time.
AdOutcome TwoRewards() {
  AdOutcome o;
  o.duplicateReward = true;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LevelPlayShows,
    ::testing::Values(
        ShowCase{
            "InterShown", false, Fill(), true, {"IS_Inter_Shown", "IS_Inter_End"}, {}, 1, true},
        ShowCase{"InterShowFails", false, ShowFails(), true, {"IS_Inter_Error"}, {}, 1, false},
        ShowCase{"InterNoFill", false, NoFill(), false, {}, {}, 0, false},
        ShowCase{"RewardEarned",
                 true,
                 Fill(),
                 true,
                 {"IS_Rewarded_Shown", "IS_Rewarded_End"},
                 {true},
                 1,
                 false},
        ShowCase{"ClosedWithoutReward",
                 true,
                 NoReward(),
                 true,
                 {"IS_Rewarded_Shown", "IS_Rewarded_End"},
                 {},
                 1,
                 false},
        ShowCase{"RewardReportedTwice",
                 true,
                 TwoRewards(),
                 true,
                 {"IS_Rewarded_Shown", "IS_Rewarded_End"},
                 {true},
                 1,
                 false},
        ShowCase{
            "RewardedShowFails", true, ShowFails(), true, {"IS_Rewarded_Error"}, {false}, 1, false},
        ShowCase{"RewardedNoFill", true, NoFill(), false, {}, {}, 0, false}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

using LevelPlayFullScreen = StartedRig;

TEST_F(LevelPlayFullScreen, WithoutAKeyNothingFullScreenIsLoadedOrShown) {
  ids->LevelPlayKey = "";
  int answers = 0;
  levelPlay->LoadInterstitial();
  levelPlay->LoadRewarded();
  Settle();
  EXPECT_FALSE(levelPlay->isInterstitialLoaded());
  EXPECT_FALSE(levelPlay->isRewardedLoaded());
  levelPlay->ShowInterstitialAd();
  levelPlay->ShowRewardedAd([&](bool) { ++answers; });
  Settle();
  EXPECT_TRUE(Calls().empty());
  // With nothing to show the callback is not run at all, not even with false, so a caller cannot
  // count on an answer.
  EXPECT_EQ(answers, 0);
}

TEST_F(LevelPlayFullScreen, WithoutAnIdConfigurationTheKeyReadsEmpty) {
  levelPlay->ads = nullptr;
  levelPlay->LoadInterstitial();
  levelPlay->LoadRewarded();
  EXPECT_FALSE(levelPlay->isInterstitialLoaded());
  EXPECT_TRUE(Calls().empty());
  // Several calls above run into the missing configuration, yet the message is logged once.
  EXPECT_EQ(log.Count("the Android id configuration is missing"), 1u);
}

// The diagnostics carry the SDK's code and text; a line break in that text cannot start a new
// log line.
TEST_F(LevelPlayFullScreen, FailureDiagnosticsQuoteTheErrorOnOneLine) {
  levelPlay->ShowDebug = true;
  AdOutcome failing = NoFill();
  failing.errorCode = 509;
  failing.errorMessage = "No fill\nI got InterstitialAdReadyEvent";
  // Outcomes are used in order: the first load gets the failure with code 509, the second fills
  // and then fails at its show.
  sdk.Network().Script().SetFormat(AdFormat::Interstitial, {failing, ShowFails()});
  levelPlay->LoadInterstitial();
  Settle();
  levelPlay->LoadInterstitial();
  Settle();
  levelPlay->ShowInterstitialAd();
  Settle();
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got InterstitialAdLoadFailedEvent, code: 509, "
                      "description : No fill?I got InterstitialAdReadyEvent"),
            1u);
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got InterstitialAdShowFailedEvent, code :  520, "
                      "description : Show failed"),
            1u);
  // The one match comes from the second load. The same words inside the error text do not count,
  // because the line break before them became "?" and they lack the adapter's prefix.
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got InterstitialAdReadyEvent"), 1u);
}

TEST_F(LevelPlayFullScreen, DiagnosticsStayQuietUnlessShowDebug) {
  levelPlay->LoadInterstitial();
  Settle();
  levelPlay->ShowInterstitialAd();
  Settle();
  EXPECT_FALSE(log.Contains("LevelPlayAdsManager: "));
  // The flag is read when a handler runs, so switching it takes effect without another Init.
  levelPlay->ShowDebug = true;
  levelPlay->LoadInterstitial();
  Settle();
  EXPECT_EQ(log.Count("LevelPlayAdsManager: I got InterstitialAdReadyEvent"), 1u);
}

}  // namespace
}  // namespace levelplay_test
