// The simulators' script file: what it sets, and the errors of a file that is not one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/ads_sdk/sim_script.h"
#include "platform/core.h"

namespace {

TEST(SimScript, FormatsAndUnitsStartFromTheDefaultAndReachTheSimulators) {
  std::string error;
  // Outcomes may be given as a list, as for "interstitial", or as a single object, as for "low",
  // which becomes a list of one.
  auto script = SimScript::Parse(R"({
    "admob": {"formats": {"interstitial": [{"result": "noFill"}, {}]},
              "default": {"loadDelay": 0.5, "revenue": 0.01},
              "units": {"low": {"result": "error", "errorCode": 2, "errorMessage": "bad"}}},
    "levelplay": {"initializeDelay": 0.3},
    "appServices": {"dependencyStatus": "UnavailableOther",
                    "remoteConfig": {"answer": "failure", "values": {"rewarded": "MIA"}}}})",
                                 error);
  ASSERT_TRUE(script) << error;
  const auto& inter = script->admob.formats.at(AdFormat::Interstitial);
  ASSERT_EQ(inter.size(), 2u);
  EXPECT_EQ(inter[0].result, LoadResult::NoFill);
  // The second outcome is an empty object, so its delay comes from "default".
  EXPECT_EQ(inter[1].loadDelay, 0.5);
  // The unit sets only its result and error, so its revenue is the default 0.01.
  EXPECT_EQ(script->admob.units.at("low")[0].revenue, 0.01);

  World world;
  script->Apply(world);
  AdNetwork& admob = world.Service<MobileAds>().Network();
  // Next looks for the unit first, then the format, then the default. "high" has no entry of its
  // own and gets the first interstitial outcome, "low" gets its own error, and a banner has
  // neither and falls through to the default delay.
  EXPECT_EQ(admob.Next(AdFormat::Interstitial, "high").result, LoadResult::NoFill);
  EXPECT_EQ(admob.Next(AdFormat::Interstitial, "low").errorMessage, "bad");
  EXPECT_EQ(admob.Next(AdFormat::Banner, "x").loadDelay, 0.5);
  EXPECT_EQ(world.Service<LevelPlaySdk>().initializeDelay, 0.3);
  EXPECT_EQ(world.Service<AppServices>().dependencyStatus, DependencyStatus::UnavailableOther);
}

// Each error names the dotted path to the offending value, with an index such as u[0] inside a
// list. Keys are case-sensitive, so "adMob" is unknown. The two error codes are one above the
// largest 32-bit int and the largest unsigned 64-bit number, which would turn into -1 if it were
// merely narrowed.
TEST(SimScript, AFileThatIsNotAScriptIsAClearError) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "sim: must be an object"},
      {R"({"adMob": {}})", "sim: unknown key \"adMob\""},
      {R"({"admob": {"formats": {"video": {}}}})", "admob.formats: unknown key \"video\""},
      {R"({"max": {"default": {"loadDelay": -1}}})", "max.default.loadDelay: must be between"},
      {R"({"max": {"default": {"loadDelay": "1"}}})", "max.default.loadDelay: must be a number"},
      {R"({"admob": {"units": {"u": [{"result": "maybe"}]}}})",
       "admob.units.u[0].result: \"maybe\" is not one of fill, noFill"},
      {R"({"admob": {"units": {"u": []}}})", "admob.units.u: must list at least one outcome"},
      {R"({"levelplay": {"units": {}}})", "levelplay: unknown key \"units\""},
      {R"({"admob": {"default": {"errorCode": 2147483648}}})", "errorCode: is out of range"},
      {R"({"admob": {"default": {"errorCode": 18446744073709551615}}})",
       "errorCode: is out of range"},
      {R"({"appServices": {"remoteConfig": {"fetchTime": "soon"}}})", "fetchTime: must be"},
      {R"({"appServices": {"remoteConfig": {"values": {"a": 1}}}})", "values.a: must be a string"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so text left by an earlier one can't satisfy the search.
    std::string error;
    EXPECT_FALSE(SimScript::Parse(c.text, error)) << c.text;
    // Only part of the message is compared, so the table can leave out the rest of the wording.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(SimScript, AMissingFileIsTheDefaultAndABrokenOneNamesItself) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("qv-sim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_TRUE(SimScript::Load(folder / "none.json", error));
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Load reads it.
  std::ofstream(folder / "sim.json") << R"({"max": 1})";
  EXPECT_FALSE(SimScript::Load(folder / "sim.json", error));
  EXPECT_NE(error.find("sim.json: max: must be an object"), std::string::npos) << error;
  // The checks above are EXPECTs, which carry on after a failure, so the folder is removed either
  // way.
  std::filesystem::remove_all(folder);
}

// Loads the program's own sim.json, so an edit that breaks its format or changes this value fails
// here.
TEST(SimScript, TheProgramsScriptLoads) {
  std::string error;
  auto script = SimScript::Load(std::filesystem::path(QV_CONTENT) / "assets" / "sim.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->appServices.remoteConfig.values.at("interstitial"), "AIMH");
}

}  // namespace
