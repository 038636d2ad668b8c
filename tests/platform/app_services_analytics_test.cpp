// The app-services stand-in's analytics, crash log, dependency check and messaging.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_services/app_services.h"
#include "platform/core.h"

namespace {

// Reads a text file into one string per line, with the newline stripped. A file that can't be
// opened gives an empty vector, so a missing journal shows up as a failed comparison and not as an
// exception.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AppServicesAnalytics, EventsGoToTheJournalAndOneJsonLineEach) {
  World world;
  AppServices& services = world.Service<AppServices>();
  services.analytics.LogEvent("Session_1");
  services.analytics.LogEvent(
      "ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.0025}, {"currency", "USD"}});
  // Whole lines are compared, so key order counts: the parameters keep the order of the call,
  // which is not alphabetical. An event without parameters has no "params" key.
  EXPECT_EQ(
      FileLines(world.DataFolder() / "analytics.jsonl"),
      (std::vector<std::string>{
          R"({"event":"Session_1"})",
          R"({"event":"ad_impression","params":{"ad_platform":"AppLovin","value":0.0025,"currency":"USD"}})"}));
  // The journal holds the event name and the parameter names, without their values.
  EXPECT_EQ(
      services.journal.Lines(),
      (std::vector<std::string>{"Analytics.LogEvent Session_1",
                                "Analytics.LogEvent ad_impression ad_platform value currency"}));
  // Comparing variants checks the type as well as the number: the string "0.0025" would not be
  // equal.
  EXPECT_EQ(services.analytics.Events()[1].parameters[1].value,
            (std::variant<std::string, double>(0.0025)));
}

TEST(AppServicesAnalytics, LinesFromSeveralThreadsStayWhole) {
  World world;
  Analytics& analytics = world.Service<AppServices>().analytics;
  // Long enough that lines written in pieces by several threads could run into each other.
  const std::string longName(3000, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i)
        analytics.LogEvent(longName,
                           {{"thread", static_cast<double>(t)}, {"i", static_cast<double>(i)}});
    });
  for (auto& t : threads) t.join();
  const auto lines = FileLines(world.DataFolder() / "analytics.jsonl");
  // 4 threads with 50 events each give 200 lines; a torn or merged line would change the count or
  // fail to parse below.
  ASSERT_EQ(lines.size(), 200u);
  for (const std::string& line : lines) {
    // With exceptions turned off, bad JSON comes back as a discarded value, so the check below can
    // print the start of the line and stop before the lookup.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line.substr(0, 80);
    EXPECT_EQ(j["event"], longName);
  }
}

TEST(AppServicesAnalytics, AnUnwritableFileIsLoggedOnceAndEventsAreStillKept) {
  World world;
  // A directory with the file's name can't be opened for writing. It is made before the service is
  // first asked for, so it is there at whatever point the file is opened.
  std::filesystem::create_directory(world.DataFolder() / "analytics.jsonl");  // in the way
  LogCapture log;
  Analytics& analytics = world.Service<AppServices>().analytics;
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(log.Count("Analytics: cannot"), 1u);
  EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"a", "b"}));
}

TEST(AppServicesStartUp, TheDependencyCheckAndMessagingAnswerOnTheWorkerThread) {
  World world;
  AppServices& services = world.Service<AppServices>();
  services.dependencyStatus = DependencyStatus::UnavailableMissing;
  std::vector<std::string> seen;
  services.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    seen.push_back(std::string(DependencyStatusName(status)) +
                   (MainThread::IsCurrent() ? " main" : " worker"));
  });
  services.messaging.MessageReceived.Add(
      nullptr, "message", [&](const void* sender, const MessageReceivedEventArgs& e) {
        EXPECT_EQ(sender, &services.messaging);
        seen.push_back("from " + e.Message.From + (MainThread::IsCurrent() ? " main" : " worker"));
      });
  services.messaging.DeliverMessage({"sender-1", "m1"});
  // The message has arrived after 0.05 s while the dependency answer, though asked for first, has
  // not; it comes within the next 0.1 s.
  world.RunFor(0.05);
  EXPECT_EQ(seen, (std::vector<std::string>{"from sender-1 worker"}));
  world.RunFor(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"from sender-1 worker", "UnavailableMissing worker"}));
  services.crashLog.Log("crash text");
  EXPECT_EQ(services.crashLog.Lines(), (std::vector<std::string>{"crash text"}));
}

}  // namespace
