// The remote-configuration stand-in: each scripted answer, activation and the fetch time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app_services/app_services.h"
#include "platform/core.h"

namespace {

// One scripted answer with what the caller should see. completed has three states: true and false
// are what the task reported, and nullopt means no call at all.
struct Answer {
  const char* name;
  FetchAnswer answer;
  std::optional<bool> completed;  // nullopt: the continuation never runs
  LastFetchStatus status;
};

class RemoteConfigAnswers : public testing::TestWithParam<Answer> {};

TEST_P(RemoteConfigAnswers, TheContinuationSeesTheScriptedAnswerOnTheMainThread) {
  const Answer& a = GetParam();
  World world;
  RemoteConfig& config = world.Service<AppServices>().remoteConfig;
  RemoteConfigScript script;
  script.answer = a.answer;
  script.delay = 0.3;
  script.values = {{"interstitial", "IA"}};
  config.SetScript(script);
  // Starts empty, so a continuation that never ran can be told from one that ran with an
  // uncompleted task.
  std::optional<bool> completed;
  bool onMain = false;
  config.FetchAsync(0, [&](const FetchTask& task) {
    completed = task.IsCompleted;
    onMain = MainThread::IsCurrent();
  });
  EXPECT_EQ(config.Info().LastFetchStatus,
            LastFetchStatus::Pending);  // a request before any answer
  // The script's 0.3 s delay has to pass although game time stands still. The two runs below end
  // at 0.25 s and 0.35 s, on either side of it.
  Time::timeScale(0);
  world.RunFor(0.25);
  // This asks whether the optional holds anything, not whether the bool inside is true.
  EXPECT_FALSE(completed);
  world.RunFor(0.1);
  EXPECT_EQ(completed, a.completed);
  if (completed) {
    EXPECT_TRUE(onMain);
  }
  // An uncompleted task and silence both leave the status at Pending; only success and failure
  // change it.
  EXPECT_EQ(config.Info().LastFetchStatus, a.status);
  EXPECT_STREQ(LastFetchStatusName(config.Info().LastFetchStatus),
               a.status == LastFetchStatus::Failure   ? "Failure"
               : a.status == LastFetchStatus::Success ? "Success"
                                                      : "Pending");
  EXPECT_EQ(config.GetValue("interstitial").StringValue, "");  // nothing is active before Activate
}

// The name of each row becomes the suffix of its test, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigAnswers,
    testing::Values(
        Answer{"success", FetchAnswer::Success, true, LastFetchStatus::Success},
        Answer{"failure", FetchAnswer::Failure, true, LastFetchStatus::Failure},
        Answer{"notCompleted", FetchAnswer::NotCompleted, false, LastFetchStatus::Pending},
        Answer{"silence", FetchAnswer::Silence, std::nullopt, LastFetchStatus::Pending}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfig, ActivationMakesTheFetchedValuesReadableWithTheirFetchTime) {
  World world;
  RemoteConfig& config = world.Service<AppServices>().remoteConfig;
  RemoteConfigScript script;
  script.values = {{"interstitial", "IA"}, {"rewarded", "   "}};
  script.fetchTime = ConfigDateTime::Parse("2026-03-04 05:06:07");
  config.SetScript(script);
  std::optional<bool> changed;
  // Activation is asked for inside the fetch continuation, when the values have arrived; half a
  // second covers both steps.
  config.FetchAsync(0,
                    [&](const FetchTask&) { config.ActivateAsync([&](bool c) { changed = c; }); });
  world.RunFor(0.5);
  EXPECT_EQ(changed, true);
  EXPECT_EQ(config.GetValue("interstitial").StringValue, "IA");
  // A value of blanks comes back as it was given, neither trimmed nor treated as missing, while an
  // unknown key reads as an empty string.
  EXPECT_EQ(config.GetValue("rewarded").StringValue, "   ");
  EXPECT_EQ(config.GetValue("absent").StringValue, "");
  // The time is parsed year first but printed month first.
  EXPECT_EQ(config.Info().FetchTime.ToString(), "03/04/2026 05:06:07");
}

// The cases are an empty text, month 13, a date without a time, a trailing character, a wrong
// separator and hour 24. A space or a T may stand between date and time.
TEST(RemoteConfig, FetchTimesThatAreNotDatesAreRefused) {
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-01-01", "2026-01-01 00:00:00x",
                          "2026-01-01X00:00:00", "2026-01-01 24:00:00"})
    EXPECT_FALSE(ConfigDateTime::Parse(bad)) << bad;
  EXPECT_TRUE(ConfigDateTime::Parse("2026-01-01T23:59:59"));
}

}  // namespace
