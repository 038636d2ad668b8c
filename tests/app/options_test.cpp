// The program's command line: what it plays with, when it stops at once, and on which stream.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// One parse with what it printed, the two streams kept apart so a test can tell which one was
// used.
struct Outcome {
  ParsedCommandLine parsed;
  std::string out;
  std::string err;
};

Outcome Parse(std::vector<const char*> args) {
  // The parser expects the program's name in front, as in argv, so the cases can leave it out.
  args.insert(args.begin(), "quorvelle");
  std::ostringstream out;
  std::ostringstream err;
  // The two texts start empty because the streams hold nothing until the parse has returned; they
  // are copied in just below.
  Outcome run{ParseCommandLine(static_cast<int>(args.size()), args.data(), "content", out, err), "",
              ""};
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(ProgramOptions, PlayTakesEveryOption) {
  // The seed is 2^32 - 1, the largest accepted; one more is refused in the error cases below.
  const Outcome run = Parse({"play", "--seconds", "2.5", "--data", "d", "--content", "c",
                             "--realtime", "--seed", "4294967295", "--hash", "--map", "m.png"});
  // An empty exit code means the program should go on and run the command.
  ASSERT_FALSE(run.parsed.exitCode);
  const ProgramOptions& o = run.parsed.options;
  EXPECT_EQ(o.command, "play");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.dataFolder, "d");
  EXPECT_EQ(o.contentFolder, "c");
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.hash);
  EXPECT_EQ(o.map, "m.png");
  // Joined so that one check shows both streams stayed silent.
  EXPECT_EQ(run.out + run.err, "");
}

TEST(ProgramOptions, PlayAloneKeepsTheDefaults) {
  const Outcome run = Parse({"play"});
  ASSERT_FALSE(run.parsed.exitCode);
  const ProgramOptions& o = run.parsed.options;
  EXPECT_FALSE(o.seconds);
  // Unset, not an empty string, so a caller can tell a missing --data from a given one.
  EXPECT_FALSE(o.dataFolder);
  EXPECT_EQ(o.contentFolder, "content");
  EXPECT_FALSE(o.realtime);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_FALSE(o.hash);
}

TEST(ProgramOptions, HelpPrintsTheUsageToStandardOutputAndExitsZero) {
  // Help is honoured without a command, as the command, and after a command with or without other
  // options.
  const std::vector<std::vector<const char*>> asks = {
      {"--help"}, {"-h"}, {"help"}, {"play", "--help"}, {"play", "--seed", "3", "-h"}};
  for (const auto& args : asks) {
    const Outcome run = Parse(args);
    SCOPED_TRACE(args.back());
    EXPECT_EQ(run.parsed.exitCode, 0);
    // Asked-for help is normal output, while the same text goes to standard error when the command
    // line is wrong.
    EXPECT_EQ(run.out, Usage());
    EXPECT_EQ(run.err, "");
  }
  EXPECT_NE(Usage().find("--hash"), std::string::npos);
  EXPECT_NE(Usage().find("--help"), std::string::npos);
}

TEST(ProgramOptions, AWrongCommandLineExitsTwoWithTheUsageOnStandardError) {
  struct Case {
    std::vector<const char*> args;
    // A fragment of the expected message; it also labels the case when a check fails.
    const char* why;
  };
  // Numbers must be read to their end and lie in range: "2s" fails on its tail, and "1e999" is too
  // large for a double.
  const std::vector<Case> cases = {
      {{}, "no command"},
      {{"run"}, "unknown command run"},
      {{"play", "--fast"}, "unknown option --fast"},
      {{"play", "--data"}, "--data needs a value"},
      {{"play", "--map"}, "--map needs a value"},
      {{"play", "--map", ""}, "--map takes a file name"},
      {{"play", "--seconds", "-1"}, "--seconds takes"},
      {{"play", "--seconds", "abc"}, "--seconds takes"},
      {{"play", "--seconds", "2s"}, "--seconds takes"},
      // NaN stopped the loop before the first frame and the run "passed"; infinity never stops.
      {{"play", "--seconds", "nan"}, "--seconds takes"},
      {{"play", "--seconds", "inf"}, "--seconds takes"},
      {{"play", "--seconds", "1e999"}, "--seconds takes"},
      // Past the seed's range the conversion was undefined; a fraction was cut silently.
      {{"play", "--seed", "1e20"}, "--seed takes"},
      {{"play", "--seed", "4294967296"}, "--seed takes"},
      {{"play", "--seed", "-1"}, "--seed takes"},
      {{"play", "--seed", "1.5"}, "--seed takes"},
      {{"play", "--seed", ""}, "--seed takes"},
  };
  for (const Case& c : cases) {
    const Outcome run = Parse(c.args);
    SCOPED_TRACE(c.why);
    EXPECT_EQ(run.parsed.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    // The reason alone is not enough; the whole usage has to follow it on the same stream.
    EXPECT_NE(run.err.find(Usage()), std::string::npos) << run.err;
  }
}

TEST(ProgramOptions, AValueThatLooksLikeHelpIsAValue) {
  // The option takes the next word as its value before that word can count as a request for help.
  const Outcome run = Parse({"play", "--data", "help"});
  ASSERT_FALSE(run.parsed.exitCode);
  EXPECT_EQ(run.parsed.options.dataFolder, "help");
}

}  // namespace
