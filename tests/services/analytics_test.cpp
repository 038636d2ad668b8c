// The analytics wrapper: start counting, cleaned event names, and the dependency check that
// subscribes the messaging handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_services/app_services.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "services/TeskAnalytics.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class AnalyticsTest : public testing::Test {
 protected:
  World world;
  LogCapture log;
  // This member is initialised from the world, so it has to be declared after it.
  AppServices& services = world.Service<AppServices>();

  // The tick is what runs Start, so the session has been counted and its event sent by the time
  // this returns.
  TeskAnalytics* Place() {
    auto* analytics = GameObject::Create("Analytics")->AddComponent<TeskAnalytics>();
    world.Tick(kFrame);  // Start
    return analytics;
  }
};

TEST(TeskAnalyticsFilter, CleansNames) {
  // Leading digits, dots and spaces are dropped, while later digits stay. A run of punctuation
  // gives one underscore, as in a--b..c, but a space next to punctuation adds its own, as in "Ad
  // (x) shown".
  const std::pair<const char*, const char*> cases[] = {
      {"12. Level Start", "Level_Start"},
      {"Inter Failed!", "Inter_Failed_"},
      {"Ad (x) shown", "Ad__x__shown"},
      {"3 Ads 2", "Ads_2"},
      {"ADMOB_Inter_Shown", "ADMOB_Inter_Shown"},
      {"Café Start", "Caf__Start"},
      {"Banner ", "Banner_"},
      {"1. 2 .3", ""},
      {"", ""},
      {"a--b..c", "a_b_c"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TeskAnalytics::Filter(in), out) << in;
}

TEST_F(AnalyticsTest, EachStartCountsASessionAndSendsItsEvent) {
  Place();
  EXPECT_EQ(PlayerPrefs::GetInt("Session"), 1);
  // Moving the stored count to 9 shows that the next Start reads the preference: it sends
  // Session_10, not Session_2.
  PlayerPrefs::SetInt("Session", 9);
  Place();
  EXPECT_EQ(services.analytics.EventNames(), (std::vector<std::string>{"Session_1", "Session_10"}));
  EXPECT_TRUE(log.Contains("Session_10"));
}

TEST_F(AnalyticsTest, LogEventSendsTheCleanedNameThenLogsIt) {
  auto* analytics = Place();
  // Start has already logged its session event, which would upset the exact comparison of the log
  // below.
  log.Clear();
  analytics->LogEvent("7 Inter Failed!");
  EXPECT_EQ(services.analytics.EventNames().back(), "Inter_Failed_");
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Inter_Failed_"}));
  // The crash log receives the text unchanged, while the ordinary log gets the cleaned form.
  analytics->LogCrashReport("9 crash (here)");
  EXPECT_EQ(services.crashLog.Lines(), (std::vector<std::string>{"9 crash (here)"}));
  EXPECT_TRUE(log.Contains("crash__here_"));
}

TEST_F(AnalyticsTest, TheFirstInstanceStaysTheInstance) {
  auto* first = Place();
  Place();
  EXPECT_EQ(TeskAnalytics::Instance(), first);
}

TEST_F(AnalyticsTest, AnAvailableCheckSubscribesTheMessagingHandlers) {
  Place();
  const auto calls = services.journal.Lines();
  EXPECT_EQ(calls[1], "App.CheckAndFixDependenciesAsync");
  EXPECT_EQ(calls[2], "App.SetLogLevel 1");  // debug, after starting the check
  // The check is still pending right after Start; the handlers are added when its answer arrives,
  // within the 0.2 seconds run below.
  EXPECT_EQ(services.messaging.MessageReceived.Count(), 0u);
  world.RunFor(0.2);
  EXPECT_EQ(services.journal.Count("App.DefaultInstance"), 1u);
  EXPECT_EQ(services.messaging.TokenReceived.Count(), 1u);
  services.messaging.DeliverToken("token");
  services.messaging.DeliverMessage({"news-sender", "1"});
  world.Tick(kFrame);
  EXPECT_TRUE(log.Contains("Received a new message from: news-sender"));
  // A delivered token must leave no trace in the log, unlike the sender of a message.
  EXPECT_FALSE(log.Contains("token"));
}

TEST_F(AnalyticsTest, AFailedCheckLogsItsStatusAndSubscribesNothing) {
  // The status has to be set before Place, because Start already begins the check.
  services.dependencyStatus = DependencyStatus::UnavailablePermission;
  Place();
  world.RunFor(0.2);
  EXPECT_EQ(services.messaging.MessageReceived.Count(), 0u);
  EXPECT_EQ(services.journal.Count("App.DefaultInstance"), 0u);
  // Asserting the count first guarantees that the log has a last line to read.
  ASSERT_EQ(log.Count("UnavailablePermission"), 1u);
  EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
}

TEST_F(AnalyticsTest, AWrapperGoneBeforeTheCheckAnswersIsNeverSubscribed) {
  auto* analytics = Place();
  // The wrapper is destroyed while its check is pending, so the late answer must not subscribe
  // handlers for an object that is gone.
  Destroy(analytics->gameObject());
  world.RunFor(0.2);
  EXPECT_EQ(services.messaging.MessageReceived.Count(), 0u);
  EXPECT_EQ(services.messaging.TokenReceived.Count(), 0u);
}

}  // namespace
