/*
 * Checks how an autoplay script gets from a file to running steps, and how each stage reports a
 * bad one. Parse looks at the JSON, its depth and the shape of the steps; the values inside a step
 * are checked only when Step() reaches it, so earlier steps have already run. Load adds the rules
 * for content files before any parsing. The errors name the file and, where there is one, the step
 * counted from 0 and the key. The playing helper uses the current World, so each test has to
 * create one first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_actions.h"
#include "platform/content/content_file.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

namespace {

const std::string kFile = "content/assets/autoplay.json";

// `levels` arrays, one inside the other.
std::string Nested(int levels) {
  // For example, 2 gives "[[]]".
  return std::string(levels, '[') + std::string(levels, ']');
}

// A script whose steps are `steps`, written as JSON.
std::string Script(const std::string& steps) {
  return R"({"steps": [)" + steps + "]}";
}

TEST(AutoplayReader, ParseRefusesABadScriptNamingFileAndStep) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The document, the steps array and the step object take three levels.
  const int inStep = Autoplay::kMaxDepth - 3;
  // Built from the limit itself, so the expected text follows when the limit changes.
  const std::string tooDeep =
      ": nested deeper than " + std::to_string(Autoplay::kMaxDepth) + " levels";
  // The cases of 100000 levels would exhaust the stack of a reader that recursed without a limit.
  // The one with inStep + 1 levels is the smallest that is too deep: three outer levels plus those
  // make kMaxDepth + 1. The place named is the nearest one known: a step, a top-level key, or just
  // the file.
  const std::vector<Case> cases = {
      {Script(R"({"say": "a"}, {"say": "b", "x": )" + Nested(100000) + "}"),
       kFile + ": step 1" + tooDeep},
      {Script(R"({"say": "a"}, )" + Nested(100000)), kFile + ": step 1" + tooDeep},
      {Script(R"({"say": "a", "x": )" + Nested(inStep + 1) + "}"), kFile + ": step 0" + tooDeep},
      {R"({"notes": )" + Nested(100000) + R"(, "steps": []})",
       kFile + R"(: key "notes")" + tooDeep},
      {Nested(100000), kFile + tooDeep},
      {R"({"steps": [{"say": "a"}, 3]})", kFile + ": step 1: expected an object, got a number"},
      {R"({"steps": {}})", kFile + R"(: expected {"steps": [...]})"},
      {R"({"steps": [)", kFile + ": bad JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string error;
    EXPECT_FALSE(Autoplay::Parse(c.text, kFile, error).has_value());
    // Only the start is compared, because the text after "bad JSON: " is left open.
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }

  std::string error;
  // Exactly kMaxDepth levels still parse, which fixes the limit from the other side. The unknown
  // key "x" is no reason for Parse to refuse the step.
  auto deepest =
      Autoplay::Parse(Script(R"({"say": "a", "x": )" + Nested(inStep) + "}"), kFile, error);
  ASSERT_TRUE(deepest.has_value()) << error;
  EXPECT_FALSE(deepest->Empty());
}

// Plays `steps` in a fresh World until the script ends or fails.
struct Played {
  bool failed;
  std::string failure;
};
// A script that does not parse comes back as a failure starting with "parse: ". No expected
// message starts that way, so a value error reported too early, by Parse, would be noticed.
Played Play(const std::string& steps) {
  std::string error;
  auto script = Autoplay::Parse(Script(steps), kFile, error);
  if (!script) return {true, "parse: " + error};
  AddGameActions(*script);
  for (int frame = 0; frame < 10 && script->Step(); ++frame) World::Current().Tick(1.0 / 60.0);
  return {script->Failed(), script->Failure()};
}

TEST(AutoplayReader, AStepOfTheWrongTypeFailsNamingFileStepAndKey) {
  struct Case {
    std::string step;
    std::string why;
  };
  // The integer cases lie outside the 32-bit range, the negative one by exactly 1, and must be
  // refused rather than wrapped. 1e39 is a valid double but above the largest float, about 3.4e38.
  const std::vector<Case> cases = {
      {R"({"wait": "x"})", R"(key "wait": expected a number, got a string)"},
      {R"({"click": 3})", R"(key "click": expected a string, got a number)"},
      {R"({"waitLog": 5})", R"(key "waitLog": expected a string, got a number)"},
      {R"({"waitScene": "A", "timeout": "x"})",
       R"(key "timeout": expected a number, got a string)"},
      {R"({"waitLog": "x", "since": 1})", R"(key "since": expected a string, got a number)"},
      {R"({"say": ["hi"]})", R"(key "say": expected a string, got an array)"},
      {R"({"press": null})", R"(key "press": expected a string, got null)"},
      {R"({"setPref": 3})", R"(key "setPref": expected an object, got a number)"},
      {R"({"setPref": {"key": 3, "int": 1}})", R"(key "setPref.key": expected a string)"},
      {R"({"setPref": {"key": "K"}})", R"(key "setPref": expected "int", "float" or "string")"},
      {R"({"setPref": {"key": "K", "int": 3000000000}})",
       R"(key "setPref.int": expected an integer from -2147483648 to 2147483647, got 3000000000)"},
      {R"({"setPref": {"key": "K", "int": -2147483649}})",
       R"(key "setPref.int": expected an integer from -2147483648 to 2147483647)"},
      {R"({"setPref": {"key": "K", "int": 1.5}})", R"(key "setPref.int": expected an integer)"},
      {R"({"setPref": {"key": "K", "float": 1e39}})",
       R"(key "setPref.float": number 1e+39 is out of range for a float)"},
      {R"({"setPref": {"key": "K", "string": 7}})", R"(key "setPref.string": expected a string)"},
      {R"({"axis": {"name": "Horizontal", "value": "x"}})",
       R"(key "axis.value": expected a number, got a string)"},
      {R"({"axis": {"value": 1}})", R"(key "axis.name": missing)"},
      {R"({"drag": {"axis": "Mouse X", "total": -1e39}})",
       R"(key "drag.total": number -1e+39 is out of range for a float)"},
      {R"({"drag": {"axis": "Mouse X", "total": 1, "seconds": "x"}})",
       R"(key "drag.seconds": expected a number)"},
      {R"({"pointer": {"to": "#b"}})", R"(key "pointer.from": missing)"},
      {R"({"pointer": {"from": "#nowhere"}})", R"(no main camera to aim the pointer with)"},
      {R"({"focus": 1})", R"(key "focus": expected true or false, got a number)"},
      {R"({"focus": false, "pauses": "no"})", R"(key "pauses": expected true or false)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    World world;
    LogCapture log;
    // A good step goes first, so the bad one is step 1. Its log line below proves that the script
    // really started.
    Played played = Play(R"({"say": "first"}, )" + c.step);
    EXPECT_TRUE(played.failed);
    const std::string start = kFile + ": step 1 ";
    EXPECT_TRUE(played.failure.starts_with(start)) << played.failure;
    // The reason is searched for, not compared whole, since some cases give only the beginning of
    // it.
    EXPECT_NE(played.failure.find(": " + c.why), std::string::npos) << played.failure;
    EXPECT_TRUE(log.Contains("Autoplay: first"));
    // A refused setPref must not leave a half-done write behind; the cases that name a key use
    // "K".
    EXPECT_FALSE(PlayerPrefs::HasKey("K"));
  }
}

TEST(AutoplayReader, SetPrefStoresTheEndsOfEachRange) {
  World world;
  Played played = Play(R"({"setPref": {"key": "Low", "int": -2147483648}},
                          {"setPref": {"key": "High", "int": 2147483647}},
                          {"setPref": {"key": "Big", "float": 3.4e38}},
                          {"setPref": {"key": "Name", "string": "Ana"}})");
  EXPECT_FALSE(played.failed) << played.failure;
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  EXPECT_EQ(PlayerPrefs::GetInt("Low"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetInt("High"), 2147483647);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Big"), 3.4e38f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ana");
}

// A content folder with a file just outside it, removed with the test.
class TempContent {
 public:
  TempContent() {
    // mkdtemp replaces the X characters inside this buffer, so it has to be a writable string, and
    // the path is read from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
    std::filesystem::create_directories(Folder() / "assets");
    // A valid script on purpose: when it is refused, the reason can only be where it lies. The
    // stream is a temporary, so the file is closed by the end of the statement.
    std::ofstream(m_root / "outside.json") << Script(R"({"say": "outside"})");
  }
  ~TempContent() {
    std::error_code ec;
    // The error code overload does not throw for a failed removal, which matters in a destructor.
    std::filesystem::remove_all(m_root, ec);
  }
  std::filesystem::path Root() const { return m_root; }
  std::filesystem::path Folder() const { return m_root / "content"; }
  std::filesystem::path File() const { return Folder() / "assets" / "autoplay.json"; }

 private:
  std::filesystem::path m_root;
};

TEST(AutoplayReader, TheScriptIsReadLikeEveryContentFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Prepares the file for one case. A plain function pointer is enough because the lambdas
    // capture nothing.
    void (*make)(const TempContent&);
    std::string error;  // empty: the script loads
  };
  // The pipe case also guards against a hang: opening a pipe for reading normally waits for a
  // writer, and none exists here, so the kind of file has to be known before a blocking open.
  const std::vector<Case> cases = {
      {"a regular file",
       [](const TempContent& c) { std::ofstream(c.File()) << Script(R"({"say": "in"})"); }, ""},
      {"a link out of the folder",
       [](const TempContent& c) { fs::create_symlink(c.Root() / "outside.json", c.File()); },
       kFile + ": leaves the content folder"},
      {"a folder linked out of the folder",
       [](const TempContent& c) {
         // The empty folder gives way to a link of the same name. The script's path still looks as
         // if it were inside the content folder, but it leads to the copy one level above.
         fs::remove(c.Folder() / "assets");
         fs::create_directory_symlink(c.Root(), c.Folder() / "assets");
         fs::copy_file(c.Root() / "outside.json", c.Root() / "autoplay.json");
       },
       kFile + ": leaves the content folder"},
      {"a pipe", [](const TempContent& c) { ASSERT_EQ(::mkfifo(c.File().c_str(), 0600), 0); },
       kFile + ": not a regular file"},
      {"a folder", [](const TempContent& c) { fs::create_directory(c.File()); },
       kFile + ": not a regular file"},
      {"a file past the size limit",
       [](const TempContent& c) {
         std::ofstream(c.File()) << Script("");
         // Grows the file to one byte past the limit without writing the bytes one by one.
         fs::resize_file(c.File(), kMaxContentFileBytes + 1);
       },
       kFile + ": file larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the World, so the folder outlives it and is removed last.
    TempContent content;
    c.make(content);
    WorldOptions options;
    options.contentFolder = content.Folder();
    World world(options);
    std::string error;
    auto script = Autoplay::Load(content.File(), error);
    if (c.error.empty()) {
      ASSERT_TRUE(script.has_value()) << error;
      EXPECT_FALSE(script->Empty());
    } else {
      EXPECT_FALSE(script.has_value());
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// No file means no autoplay: Load succeeds with an empty script. A path outside the folder is an
// error although a readable, valid script lies there.
TEST(AutoplayReader, AMissingScriptIsEmptyAndOneOutsideTheFolderIsRefused) {
  TempContent content;
  WorldOptions options;
  options.contentFolder = content.Folder();
  World world(options);
  std::string error;
  auto missing = Autoplay::Load(content.File(), error);
  ASSERT_TRUE(missing.has_value()) << error;
  EXPECT_TRUE(missing->Empty());

  EXPECT_FALSE(Autoplay::Load(content.Root() / "outside.json", error).has_value());
  EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
}

}  // namespace
