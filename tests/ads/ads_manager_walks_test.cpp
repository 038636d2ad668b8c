// The interstitial and rewarded walks over the network order strings, with their fallbacks.
#include "ads_manager_world.h"

namespace ads_test {
namespace {

// Which networks have an ad loaded, as the letters of the order strings name them.
struct Loaded {
  bool A = false, I = false, M = false;
};

// Shared by both walks. For the rewarded walk the failure count is also the number of "Uh-Oh"
// boxes.
struct WalkCase {
  const char* name;
  const char* order;
  Loaded loaded;
  std::vector<std::string> shows;  // every show asked for, networks and in-house, in order
  int failures;                    // fallback events
  bool noAds;                      // "No ads available." logged
};

std::vector<std::string> Shows(const Journal& journal) {
  std::vector<std::string> out;
  // The dot matters: ".Show" matches A.ShowInterstitialAd and InHouseAd.ShowAd, but not
  // ShowTracking, the loaded queries or the hide calls.
  for (const std::string& call : journal.Names())
    if (call.find(".Show") != std::string::npos) out.push_back(call);
  return out;
}

class InterstitialWalk : public AdsWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(InterstitialWalk, ShowsTheFirstLoadedNetworkAndFallsBackOnOtherLetters) {
  const WalkCase& c = GetParam();
  // Must come before the flags are set, because the fakes do not exist until the scene is built.
  Ready(c.order);
  google->interstitial = c.loaded.A;
  levelPlay->interstitial = c.loaded.I;
  max->interstitial = c.loaded.M;
  ads->ShowAds();
  EXPECT_EQ(Shows(journal), c.shows);
  // Builds a list of equal names, so a count of 3 expects three events and 0 expects an empty
  // list.
  EXPECT_EQ(Events(), std::vector<std::string>(c.failures, "Inter_Failed"));
  EXPECT_EQ(log.Count("Unknown ad network: "), static_cast<std::size_t>(c.failures));
  EXPECT_EQ(log.Contains("No ads available."), c.noAds);
  // Every fallback hides the banners of all three networks.
  EXPECT_EQ(journal.Count("A.HideBanner"), c.failures);
  EXPECT_EQ(journal.Count("A.HideNativeBanner"), c.failures);
  EXPECT_EQ(journal.Count("M.HideBanner"), c.failures);
  EXPECT_EQ(journal.Count("M.HideNativeBanner"), c.failures);
  EXPECT_EQ(journal.Count("I.HideBanner"), c.failures);
  // Read before any more frames run, so it shows the state that the walk itself left behind.
  EXPECT_EQ(google->CanShowAppOpen, c.failures > 0) << "only a fallback opens the gate at once";
  // The reload comes after a delay, and 1.1 s is long enough to see it. With "aim" three fallbacks
  // still give one load.
  world.RunFor(1.1);
  EXPECT_EQ(journal.Count("A.LoadRewardedAd"), c.failures > 0 ? 1 : 0)
      << "fallbacks in one walk end in one reload";
}

const Loaded kAll{true, true, true};
const Loaded kNone{};

// The walk reads the string to its end. In "AIx" the ad from A is shown and x still causes a
// fallback, while in "AA" the second A shows nothing more. Letters are case-sensitive, so "aim"
// gives three fallbacks even with everything loaded. "No ads available." depends on the networks
// alone: in-house shows do not prevent it, but in "?A" the later A does.
INSTANTIATE_TEST_SUITE_P(
    Orders, InterstitialWalk,
    ::testing::Values(
        WalkCase{"AllLoaded", "AIM", kAll, {"A.ShowInterstitialAd"}, 0, false},
        WalkCase{"LevelPlayFirst", "IA", {true, true, false}, {"I.ShowInterstitialAd"}, 0, false},
        WalkCase{"MaxFirst", "MA", {false, false, true}, {"M.ShowInterstitialAd"}, 0, false},
        WalkCase{"OnlyMaxLoaded", "AIM", {false, false, true}, {"M.ShowInterstitialAd"}, 0, false},
        WalkCase{"NothingLoaded", "AIM", kNone, {}, 0, true},
        WalkCase{"Empty", "", kAll, {}, 0, true},
        WalkCase{"UnknownAfterAShow",
                 "AIx",
                 {true, false, false},
                 {"A.ShowInterstitialAd", "InHouseAd.ShowAd"},
                 1,
                 false},
        WalkCase{"LowerCase",
                 "aim",
                 kAll,
                 {"InHouseAd.ShowAd", "InHouseAd.ShowAd", "InHouseAd.ShowAd"},
                 3,
                 true},
        WalkCase{"UnknownFirst",
                 "?A",
                 {true, false, false},
                 {"InHouseAd.ShowAd", "A.ShowInterstitialAd"},
                 1,
                 false},
        WalkCase{"RepeatedLetter", "AA", {true, false, false}, {"A.ShowInterstitialAd"}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, MaxFirstNeverAsksAdMob) {
  Ready("MA");
  max->interstitial = true;
  google->interstitial = true;
  ads->ShowAds();
  // The fake journals the question as well as the show, so this proves that AdMob was not even
  // consulted once MAX had served the request.
  EXPECT_EQ(journal.Count("A.isInterstitialLoaded"), 0);
  EXPECT_EQ(journal.Count("A.ShowInterstitialAd"), 0);
}

TEST_F(AdsWorld, AServedRequestKeepsTheGateClosed) {
  Ready("A");
  google->interstitial = true;
  ads->ShowAds();
  EXPECT_FALSE(google->CanShowAppOpen);
  EXPECT_TRUE(log.Contains("Trying to show Admob ad"));
}

TEST_F(AdsWorld, RemovedAdsShowTheInHouseInterstitialAndOpenTheGate) {
  Ready("AIM");
  google->interstitial = true;
  // Set after Ready, so the start-up sequence has run as it does for a player who still gets ads.
  PlayerPrefs::SetInt("RemoveAds", 1);
  // Closed by hand, so finding it open afterwards can only be the work of ShowAds.
  google->CanShowAppOpen = false;
  ads->ShowAds();
  EXPECT_EQ(Shows(journal), std::vector<std::string>{"InHouseAd.ShowAd"});
  EXPECT_TRUE(google->CanShowAppOpen);
  // The in-house ad is the regular choice here and not a fallback, so no failure event is sent.
  EXPECT_TRUE(Events().empty());
}

class RewardedWalk : public AdsWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RewardedWalk, ShowsTheFirstLoadedNetworkAndApologisesOnOtherLetters) {
  const WalkCase& c = GetParam();
  // The case's order goes in as the rewarded string; the interstitial string stays "AIM" and plays
  // no part.
  Ready("AIM", c.order);
  // For Google the flag is a field of the manager, while the other two fakes answer through
  // isRewardedLoaded.
  google->RewardedLoaded = c.loaded.A;
  levelPlay->rewarded = c.loaded.I;
  max->rewarded = c.loaded.M;
  ads->ShowRewardedAds();
  EXPECT_EQ(Shows(journal), c.shows);
  EXPECT_EQ(Events(), std::vector<std::string>(c.failures, "Rewarded_Failed"));
  EXPECT_EQ(Popups(), std::vector<std::string>(c.failures, "Uh-Oh"));
  EXPECT_EQ(log.Contains("No ads available."), c.noAds);
  // Matches any name containing "Hide", which covers all banner calls of the three networks and
  // the in-house placements.
  EXPECT_TRUE(journal.With("Hide").empty()) << "banners stay";
  EXPECT_EQ(google->CanShowAppOpen, c.failures > 0);
}

// A fallback here shows a message box and no in-house ad, so "Ax" lists one show and one failure,
// and "aim" lists no show and three failures.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedWalk,
    ::testing::Values(
        WalkCase{"AllLoaded", "AIM", kAll, {"A.ShowRewardedAd"}, 0, false},
        WalkCase{"LevelPlayFirst", "IA", {true, true, false}, {"I.ShowRewardedAd"}, 0, false},
        WalkCase{"MaxFirst", "MA", {true, false, true}, {"M.ShowRewardedAd"}, 0, false},
        WalkCase{
            "OnlyLevelPlayLoaded", "AIM", {false, true, false}, {"I.ShowRewardedAd"}, 0, false},
        WalkCase{"NothingLoaded", "AIM", kNone, {}, 0, true},
        WalkCase{"UnknownAfterAShow", "Ax", {true, false, false}, {"A.ShowRewardedAd"}, 1, false},
        WalkCase{"LowerCase", "aim", kAll, {}, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, TheUhOhMessageNamesTheFailure) {
  // A single unknown letter gives exactly one fallback and therefore one box.
  Ready("AIM", "x");
  ads->ShowRewardedAds();
  const std::vector<NativeDialog> open = NativeDialogs::Open();
  // An assertion that stops the test, because the lines below index the first element.
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].title, "Uh-Oh");
  EXPECT_EQ(open[0].message, "Sorry, no ad is available at the moment. Please try again later.");
  EXPECT_TRUE(log.Contains("Unknown ad network: x"));
}

struct OutcomeCase {
  const char* name;
  const char* order;
  Outcome outcome;
  int rewards;
  std::vector<std::string> popups;
};

class RewardedOutcome : public AdsWorld, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcome, TheRewardRunsOnlyWhenEarned) {
  const OutcomeCase& c = GetParam();
  Ready("AIM", c.order);
  // All networks get the same state, so the letter in the order string alone decides which of them
  // serves the request.
  google->RewardedLoaded = levelPlay->rewarded = max->rewarded = true;
  google->outcome = levelPlay->outcome = max->outcome = c.outcome;
  int rewards = 0;
  ads->ShowRewardedAds([&] { ++rewards; });
  // Allows the reward to be delivered on a frame after the show.
  world.RunFrames(2);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(Popups(), c.popups);
}

// "Not earned" reaches the manager as a callback with false and brings up the "Attention" box.
// "Never" means that the callback is not run, so there is neither reward nor box.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcome,
    ::testing::Values(OutcomeCase{"AdMobEarned", "A", Outcome::Earned, 1, {}},
                      OutcomeCase{"AdMobNotEarned", "A", Outcome::NotEarned, 0, {"Attention"}},
                      OutcomeCase{"AdMobNever", "A", Outcome::Never, 0, {}},
                      OutcomeCase{"LevelPlayEarned", "I", Outcome::Earned, 1, {}},
                      OutcomeCase{"LevelPlayNotEarned", "I", Outcome::NotEarned, 0, {"Attention"}},
                      OutcomeCase{"MaxEarned", "M", Outcome::Earned, 1, {}},
                      OutcomeCase{"MaxNever", "M", Outcome::Never, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsWorld, TheAttentionMessageAsksForTheWholeAd) {
  Ready("AIM", "A");
  google->RewardedLoaded = true;
  google->outcome = Outcome::NotEarned;
  // No reward callback is passed and no frame is run afterwards, so the box must open within the
  // call and without depending on a callback.
  ads->ShowRewardedAds();
  const std::vector<NativeDialog> open = NativeDialogs::Open();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].message, "Watch the full ad to receive your reward.");
}

}  // namespace
}  // namespace ads_test
