// The network order strings from the remote configuration, and their defaults.
#include "ads_manager_world.h"

namespace ads_test {
namespace {

// Answer sets the script of the remote service and is called before Build in these tests, since
// the fetch starts while the world is built.
struct Remote : AdsWorld {
  void Answer(FetchAnswer answer, std::map<std::string, std::string, std::less<>> values = {}) {
    RemoteConfigScript script;
    script.answer = answer;
    // This delay sets the timing of the tests: nothing has arrived right after Build, and the
    // answer is in at 0.25 s.
    script.delay = 0.2;
    script.values = std::move(values);
    // The parts differ from one another, so a swapped day and month would show in the logged
    // "01/02/2026 03:04:05".
    script.fetchTime = ConfigDateTime{2026, 1, 2, 3, 4, 5};
    // The qualifier is needed because the name of this struct hides the base's Remote function.
    AdsWorld::Remote().SetScript(script);
  }
};

// Both strings are unset until the answer arrives, then both are there at the first look. The
// later second goes past the half-second check for blanks, which must leave real values alone.
TEST_F(Remote, SuccessSetsBothStringsAtOnce) {
  Answer(FetchAnswer::Success, {{"interstitial", "IA"}, {"rewarded", "M"}});
  Build();
  EXPECT_TRUE(log.Contains("Remote => Fetching data..."));
  EXPECT_FALSE(ads->interstitial_value.has_value());
  world.RunFor(0.3);
  EXPECT_EQ(ads->interstitial_value, "IA");
  EXPECT_EQ(ads->rewarded_value, "M");
  EXPECT_TRUE(
      log.Contains("Remote => Remote data loaded and ready for use. Last fetch time 01/02/2026 "
                   "03:04:05."));
  world.RunFor(1);
  EXPECT_EQ(ads->interstitial_value, "IA") << "a value that is there is kept";
  // The spelling is that of the logged text, which other tests here match as well; it has to
  // change in both places or this check would pass for nothing.
  EXPECT_FALSE(log.Contains("Defualt Called"));
}

struct BlankCase {
  const char* name;
  std::optional<std::string> value;  // none: the key is absent
};

class BlankValue : public Remote, public ::testing::WithParamInterface<BlankCase> {};

// The answer comes at 0.2 s, so the default is due at about 0.7 s. The checks at 0.25 s and 0.65 s
// still find the blank, and the one at 0.8 s finds "AIM".
TEST_P(BlankValue, TurnsIntoTheDefaultHalfASecondOfRealTimeLater) {
  std::map<std::string, std::string, std::less<>> values;
  if (GetParam().value)
    values = {{"interstitial", *GetParam().value}, {"rewarded", *GetParam().value}};
  Answer(FetchAnswer::Success, values);
  Build();
  world.RunFor(0.25);
  // An absent key also gives a string that is set but empty. An unset optional would not compare
  // equal here.
  EXPECT_EQ(ads->interstitial_value, GetParam().value.value_or(""));
  Time::timeScale(0);  // real time goes on
  world.RunFor(0.4);
  EXPECT_NE(ads->interstitial_value, "AIM");
  world.RunFor(0.15);
  EXPECT_EQ(ads->interstitial_value, "AIM");
  EXPECT_EQ(ads->rewarded_value, "AIM");
  // Both searches run over this one copy, so the two positions can be compared for order.
  const std::vector<std::string> lines = log.Texts();
  auto rewarded = std::find(lines.begin(), lines.end(), "Remote => Rewarded Defualt Called");
  auto interstitial =
      std::find(lines.begin(), lines.end(), "Remote => interstitial Defualt Called");
  ASSERT_NE(rewarded, lines.end());
  ASSERT_NE(interstitial, lines.end());
  EXPECT_LT(rewarded, interstitial) << "the rewarded string is checked first";
}

INSTANTIATE_TEST_SUITE_P(Values, BlankValue,
                         ::testing::Values(BlankCase{"Empty", ""}, BlankCase{"Blanks", "   "},
                                           BlankCase{"Absent", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two strings are checked apart from each other: the blank one takes the default and logs it,
// the other keeps its value and logs nothing.
TEST_F(Remote, OnlyTheBlankStringIsReplaced) {
  Answer(FetchAnswer::Success, {{"interstitial", "MI"}, {"rewarded", " "}});
  Build();
  world.RunFor(1);
  EXPECT_EQ(ads->interstitial_value, "MI");
  EXPECT_EQ(ads->rewarded_value, "AIM");
  EXPECT_TRUE(log.Contains("Remote => Rewarded Defualt Called"));
  EXPECT_FALSE(log.Contains("Remote => interstitial Defualt Called"));
}

// The error is the full text of the log line, compared as a whole, including the line break in the
// Failure case.
struct FailedCase {
  const char* name;
  FetchAnswer answer;
  const char* error;
};

class FailedFetch : public Remote, public ::testing::WithParamInterface<FailedCase> {};

// The script carries values even though the fetch fails, so ending with "AIM" proves that they are
// not used. The strings are unset at 0.25 s and hold the default by 0.75 s.
TEST_P(FailedFetch, LogsWhyAndSetsTheDefaultsLater) {
  Answer(GetParam().answer, {{"interstitial", "I"}, {"rewarded", "I"}});
  Build();
  world.RunFor(0.25);
  const std::vector<LogLine> lines = log.Lines();
  auto error = std::find_if(lines.begin(), lines.end(),
                            [&](const LogLine& l) { return l.text == GetParam().error; });
  ASSERT_NE(error, lines.end()) << GetParam().error;
  EXPECT_EQ(error->level, LogLevel::Error);
  EXPECT_FALSE(ads->interstitial_value.has_value());
  world.RunFor(0.5);
  EXPECT_EQ(ads->interstitial_value, "AIM");
  EXPECT_EQ(ads->rewarded_value, "AIM");
  // Defaults after a failed fetch are set without the log line that marks a replaced blank.
  EXPECT_FALSE(log.Contains("Defualt Called"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedFetch,
    ::testing::Values(
        FailedCase{"Failure", FetchAnswer::Failure,
                   "Remote => FetchComplete was unsuccessful\nLastFetchStatus: Failure"},
        FailedCase{"NotCompleted", FetchAnswer::NotCompleted,
                   "Remote => Retrieval hasn't finished."}),
    [](const auto& info) { return std::string(info.param.name); });

// No script is set, so the strings stay unset through the whole 15 s. Unlike a failed fetch,
// silence brings no defaults.
TEST_F(Remote, ARequestBeforeAnyAnswerFailsInsideItsGuard) {
  Build();  // the service stays silent
  world.RunFor(15);
  ASSERT_FALSE(ads->interstitial_value.has_value());
  // With ads loaded, the missing strings are the only reason left for nothing to show.
  google->interstitial = true;
  google->RewardedLoaded = true;
  journal.Clear();
  ads->ShowAds();
  ads->ShowRewardedAds();
  EXPECT_TRUE(journal.With("Show").empty()) << "nothing shows";
  EXPECT_TRUE(log.Contains("interstitial_value is not set yet"));
  EXPECT_TRUE(log.Contains("rewarded_value is not set yet"));
  EXPECT_FALSE(google->CanShowAppOpen) << "the gate stays closed";
}

}  // namespace
}  // namespace ads_test
