/*
 * Exercises file storage and the two key-value stores built on it, against real files in a
 * temporary folder. A write fills a temporary beside the target and renames it into place, so a
 * switch that fails just before the rename imitates a program dying there. Preferences hold
 * changes in memory until Save, while the save package writes as each value is set. Many tests
 * open a second store on the same path, because the first would answer from memory. The switch and
 * the facades are state of the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"
#include "platform/persistence/json_document.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards; the crash switch and the facades are reset.
class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "qv-persistence-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    Files::SetFailBeforeRename(false);
    PlayerPrefs::Bind(nullptr);
    SavePackage::Bind(nullptr);
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Writes through the code under test, so a file set up here follows the same path as a store's
  // own write and fails while the crash switch is on.
  static void Put(const fs::path& file, const std::string& bytes) {
    ASSERT_TRUE(Files::WriteAtomic(file, bytes));
  }
  static std::string Read(const fs::path& file) { return Files::ReadAll(file).value_or("<none>"); }
  // The temporaries of writes in `folder`, sorted.
  static std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that can't be opened sets ec and ends the loop at once, so the result is an empty
    // list and not an exception. Directory order is unspecified, hence the sort below, which lets
    // two listings be compared directly.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().find(".tmp") != std::string::npos)
        out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
  LogCapture log;
};

// Compares the representation because == is wrong for this purpose at both ends: 0.0f == -0.0f is
// true although the sign bit differs, and a NaN is unequal even to itself.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void ExpectSamePose(const Pose& expected, const Pose& actual) {
  const float e[] = {expected.position.x, expected.position.y, expected.position.z,
                     expected.rotation.x, expected.rotation.y, expected.rotation.z,
                     expected.rotation.w};
  const float a[] = {actual.position.x, actual.position.y, actual.position.z, actual.rotation.x,
                     actual.rotation.y, actual.rotation.z, actual.rotation.w};
  // Seven components: indexes 0 to 2 are the position, 3 to 6 the rotation as x, y, z, w. The
  // index in the message tells which one differs.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(SameBits(e[i], a[i])) << "component " << i;
}

// Sets or unsets an environment variable for the life of the guard.
class EnvVar {
 public:
  // Keeps the name as a bare pointer, so the text must outlive the guard; the callers here pass
  // literals. An empty optional unsets the variable, which differs from setting it to an empty
  // string.
  EnvVar(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // The old value is copied before the change, since setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = getenv(name)) m_old = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// ---- Files ----

TEST_F(PersistenceTest, WriteAtomicCreatesFolderAndKeepsBytes) {
  const fs::path file = dir / "a" / "b" / "blob.bin";
  // The explicit length of 7 is needed: built from the literal alone, the string would stop at the
  // embedded zero after "x".
  const std::string bytes("x\0y\xff\n\r\x01", 7);
  ASSERT_TRUE(Files::WriteAtomic(file, bytes));
  EXPECT_EQ(Files::ReadAll(file), bytes);
  EXPECT_TRUE(Temporaries(dir / "a" / "b").empty());

  // Writing nothing still replaces the file. It then reads as an empty string, not as nullopt,
  // which is the answer for a missing file.
  ASSERT_TRUE(Files::WriteAtomic(file, ""));
  EXPECT_EQ(Files::ReadAll(file), "");
}

// The switch stops the write after the temporary is complete but before it takes the target's
// name. The old content therefore stays readable, and the new content sits whole in the single
// leftover.
TEST_F(PersistenceTest, InterruptedWriteLeavesOldFileIntact) {
  const fs::path file = dir / "state.txt";
  Put(file, "old");
  Files::SetFailBeforeRename(true);
  EXPECT_FALSE(Files::WriteAtomic(file, "new"));
  Files::SetFailBeforeRename(false);
  EXPECT_EQ(Read(file), "old");
  const std::vector<fs::path> left = Temporaries(dir);  // what the dead process left
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Read(left[0]), "new");

  // The next write goes through regardless of the leftover, and leaves none of its own.
  ASSERT_TRUE(Files::WriteAtomic(file, "newer"));
  EXPECT_EQ(Read(file), "newer");
  // The old leftover is still there: a plain write cleans up after itself but doesn't sweep.
  // Sweeping happens when a store starts.
  EXPECT_EQ(Temporaries(dir), left);
}

// Two programs saving to one data folder: neither may rename the other's temporary.
TEST_F(PersistenceTest, TwoWritersOnOneFileKeepEveryWrite) {
  const fs::path file = dir / "prefs.json";
  constexpr int kWrites = 40;
  // Each writer uses one repeated letter of equal length, so a file mixed from both, or cut short,
  // equals neither string.
  const std::string a(512, 'a');
  const std::string b(512, 'b');
  std::atomic<bool> allWritten{true};
  auto writer = [&](const std::string& bytes) {
    for (int i = 0; i < kWrites; ++i)
      if (!Files::WriteAtomic(file, bytes)) allWritten = false;
  };
  std::thread first(writer, std::cref(a));
  std::thread second(writer, std::cref(b));
  first.join();
  second.join();
  // Success of all 80 writes matters as much as the final content. With a shared temporary name,
  // one writer could rename the file away and the other's rename would then fail.
  EXPECT_TRUE(allWritten);
  const std::string last = Read(file);
  EXPECT_TRUE(last == a || last == b) << "a torn file of " << last.size() << " bytes";
  EXPECT_TRUE(Temporaries(dir).empty());
  EXPECT_TRUE(log.Lines().empty());
}

// A temporary's name carries the process id of its writer, so the test needs a process that has
// really ended. A forked child leaves the stale file, and the names made up below reuse its id.
TEST_F(PersistenceTest, StaleTemporariesOfTheStoreAreRemovedWhenItStarts) {
  const fs::path file = dir / "prefs.json";
  Put(file, R"({"Level": {"int": 3}})");
  // A program that dies between writing its temporary and the rename.
  const pid_t crashed = fork();
  ASSERT_GE(crashed, 0);
  if (crashed == 0) {
    // The child has its own copy of the switch, so the parent's stays off.
    Files::SetFailBeforeRename(true);
    Files::WriteAtomic(file, R"({"Level": {"int": 4}})");
    // _exit skips destructors and the rest of the test run; a normal return would let the child go
    // on with the tests and delete the parent's folder in TearDown.
    _exit(0);
  }
  int status = 0;
  // Reaping the child matters: until then its id still belongs to a zombie process and is not
  // free.
  ASSERT_EQ(waitpid(crashed, &status, 0), crashed);
  const std::vector<fs::path> stale = Temporaries(dir);
  ASSERT_EQ(stale.size(), 1u);

  // Kept: a temporary of a write of this (running) process, another store's temporary and a
  // file that only looks like one.
  Files::SetFailBeforeRename(true);
  EXPECT_FALSE(Files::WriteAtomic(file, "in flight"));
  Files::SetFailBeforeRename(false);
  const std::string deadPid = std::to_string(crashed);
  Put(dir / ("save.json.tmp-" + deadPid + "-1-ab"), "other store");
  Put(dir / "prefs.json.tmp-notes", "not a temporary");
  Put(dir / ("prefs.json.tmp-" + deadPid + "-1-ab.bak"), "not a temporary either");
  std::vector<fs::path> kept = Temporaries(dir);
  // Four names remain to be kept: the write in flight, the other store's temporary, the notes and
  // the .bak file. Only the child's leftover may go.
  kept.erase(std::find(kept.begin(), kept.end(), stale[0]));

  PreferenceStore store(file);
  // The child's complete temporary held 4. Reading 3 shows that a leftover is discarded and not
  // taken up as newer data.
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_EQ(Temporaries(dir), kept);
}

TEST_F(PersistenceTest, AFailedSaveIsLoggedOnceAndRecordedForItsWorld) {
  EXPECT_TRUE(Files::FailedSaves().empty());  // no World
  const fs::path file = dir / "prefs.json";
  {
    World world(WorldOptions{dir, {}, 1});
    EXPECT_TRUE(Files::FailedSaves().empty());
    PlayerPrefs::SetInt("Level", 4);
    // A file can't be renamed over a folder, so the saves fail from here on although the World
    // itself started normally.
    fs::create_directories(file / "in the way");  // taken after the start
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());  // the same failure, nothing new to say
    const std::vector<std::string> failed = Files::FailedSaves();
    // Two failures of the same file make one entry, so the list names files and does not count
    // attempts.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(file.string()), std::string::npos) << failed[0];
  }  // the World saves once more as it goes
  // Three saves failed, two explicit and one as the World ended, yet a repeated failure adds no
  // further line.
  EXPECT_EQ(log.Count("Cannot write " + file.string()), 1u);
  EXPECT_TRUE(Files::FailedSaves().empty());

  // With the obstacle gone, a second World on the same folder must start with a clean record and
  // save normally.
  fs::remove_all(file);
  World next(WorldOptions{dir, {}, 1});
  EXPECT_TRUE(Files::FailedSaves().empty());
  PlayerPrefs::SetInt("Level", 5);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(Files::FailedSaves().empty());
}

// The World saves the preferences as it ends, after its facilities are gone.
TEST_F(PersistenceTest, AFailedSaveAsTheWorldEndsIsLogged) {
  const fs::path file = dir / "prefs.json";
  {
    World world(WorldOptions{dir, {}, 1});
    // The save package is blocked as well, so one failure is already recorded for a different file
    // before the World ends.
    fs::create_directories(dir / "save.json" / "in the way");
    EXPECT_FALSE(SavePackage::SaveInt("CIndex", 1));  // a failure while the World runs
    // This pending change gives the World something to save as it ends; unchanged preferences are
    // not written. That late failure must still be logged, although the preferences were never
    // saved explicitly.
    PlayerPrefs::SetInt("Level", 4);
    fs::create_directories(file / "in the way");
  }
  EXPECT_EQ(log.Count("Cannot write " + file.string()), 1u);
}

TEST_F(PersistenceTest, AStorePastItsSizeLimitIsNotWritten) {
  const fs::path prefsFile = dir / "prefs.json";
  const fs::path saveFile = dir / "save.json";
  PreferenceStore prefs(prefsFile);
  SavePackageStore save(saveFile);
  prefs.SetInt("Level", 3);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(save.SaveInt("CIndex", 1));

  // The text alone is as long as the limit, so with its key, tag and quotes the document is
  // certain to be past it.
  const std::string huge(PersistenceJson::kMaxDocumentBytes, 'x');
  prefs.SetString("Name", huge);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.Contains(prefsFile.string() + ": "));
  // A fresh store reads the disk, where the earlier document must be untouched; the first store
  // still holds the oversized value in memory.
  EXPECT_EQ(PreferenceStore(prefsFile).GetInt("Level"), 3);
  EXPECT_FALSE(PreferenceStore(prefsFile).HasKey("Name"));

  log.Clear();
  // Keys count towards the size too, so here a one-word value is refused because of its name.
  const std::string hugeKey(PersistenceJson::kMaxDocumentBytes, 'k');
  EXPECT_FALSE(save.SaveBool(hugeKey, true));
  EXPECT_TRUE(log.Contains(saveFile.string() + ": "));
  EXPECT_FALSE(SavePackageStore(saveFile).Exists(hugeKey));
  EXPECT_EQ(SavePackageStore(saveFile).LoadInt("CIndex"), 1);
}

TEST_F(PersistenceTest, FailedWriteLogsRemovesTemporaryAndKeepsOld) {
  struct Case {
    const char* name;
    fs::path file;
  };
  // A regular file used as a parent makes creating the folder fail, while a folder used as the
  // target makes the rename fail. These are two different stages of a write, and both must leave
  // things as they were.
  Put(dir / "plain", "i am a file");
  fs::create_directories(dir / "taken" / "inside");
  const Case cases[] = {
      {"parent is a file", dir / "plain" / "x.json"},
      {"target is a folder", dir / "taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_FALSE(Files::WriteAtomic(c.file, "data"));
    EXPECT_TRUE(log.Contains(c.file.string()));
    // For the second case the parent is the test folder, the place where the temporary for "taken"
    // would have been left.
    EXPECT_TRUE(Temporaries(c.file.parent_path()).empty());
  }
  EXPECT_EQ(Read(dir / "plain"), "i am a file");
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
}

// Absence is an ordinary answer and not an error: nullopt or false, and nothing in the log. Remove
// returns true only when there was a file to remove.
TEST_F(PersistenceTest, ReadExistsRemoveOnMissingFile) {
  const fs::path file = dir / "missing";
  EXPECT_EQ(Files::ReadAll(file), std::nullopt);
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_FALSE(Files::Remove(file));
  EXPECT_TRUE(log.Lines().empty());

  Put(file, "x");
  EXPECT_TRUE(Files::Remove(file));
  EXPECT_FALSE(Files::Exists(file));
}

// There is one aside copy per file, under a fixed name, so the latest unreadable file replaces the
// one before it.
TEST_F(PersistenceTest, SetAsideCorruptReplacesOlderCopy) {
  const fs::path file = dir / "prefs.json";
  Put(dir / "prefs.json.corrupt", "older");
  Put(file, "bad");
  EXPECT_EQ(Files::SetAsideCorrupt(file), dir / "prefs.json.corrupt");
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_EQ(Read(dir / "prefs.json.corrupt"), "bad");
  EXPECT_TRUE(log.Contains("prefs.json.corrupt"));
}

TEST_F(PersistenceTest, DataFolderResolutionOrder) {
  using Opt = std::optional<std::string>;
  struct Case {
    const char* name;
    // For these four, nullopt means not given at all and "" means given but empty; both must fall
    // through to the next source.
    Opt option, data, xdg, home;
    fs::path expected;  // relative to dir
  };
  const std::string d = dir.string();
  // Each row drops the sources above the one it tests and leaves the lower ones set, which proves
  // precedence and not just support. The option and the first variable name the data folder
  // itself, while the other two name a base to which a subfolder is added.
  const Case cases[] = {
      {"option first", d + "/opt", d + "/env", d + "/xdg", d + "/home", "opt"},
      {"then QUORVELLE_DATA", {}, d + "/env", d + "/xdg", d + "/home", "env"},
      {"then XDG_DATA_HOME", {}, {}, d + "/xdg", d + "/home", "xdg/quorvelle"},
      {"then HOME", {}, {}, {}, d + "/home", "home/.local/share/quorvelle"},
      {"empty values count as unset", "", "", "", d + "/home", "home/.local/share/quorvelle"},
      {"relative XDG_DATA_HOME is ignored",
       {},
       {},
       "rel/xdg",
       d + "/home",
       "home/.local/share/quorvelle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The guards live for one row, so the real environment is back before the next row and after a
    // failure.
    EnvVar data("QUORVELLE_DATA", c.data);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    std::optional<fs::path> option;
    if (c.option) option = *c.option;
    const fs::path folder = Files::ResolveDataFolder(option);
    EXPECT_EQ(folder, dir / c.expected);
    // Nothing in this test creates these folders, so the resolver must do so itself, including the
    // nested ones under HOME.
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

// ---- Preferences ----

TEST_F(PersistenceTest, PreferencesRoundTripKeepsValuesAndKinds) {
  const fs::path file = dir / "prefs.json";
  // Values that text formats tend to lose: a fraction without an exact binary form, the sign of
  // zero, a whole number that could come back as an int, both ends of the range, and infinity and
  // NaN, for which JSON has no number.
  const float floats[] = {0.1f,
                          -0.0f,
                          3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Covers the empty string, characters that need escaping in JSON, and multi-byte UTF-8.
  const std::string strings[] = {"", "plain", "quote \" back \\ new\nline",
                                 "caf\xc3\xa9 \xe2\x82\xac"};
  {
    PreferenceStore store(file);
    for (std::size_t i = 0; i < std::size(floats); ++i)
      store.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
      store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
      store.SetString("s" + std::to_string(i), strings[i]);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const std::string key = "f" + std::to_string(i);
    SCOPED_TRACE(key);
    // The default of 42 is not among the stored values, so a lost key can't pass for a kept one.
    const float read = store.GetFloat(key, 42.0f);
    // NaN is checked as a class, since its payload bits need not survive; the other values must
    // match bit for bit.
    EXPECT_TRUE(std::isnan(floats[i]) ? std::isnan(read) : SameBits(floats[i], read)) << read;
    EXPECT_EQ(store.GetInt(key, 7), 7);  // a float stays a float, even 3.0
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) {
    const std::string key = "i" + std::to_string(i);
    EXPECT_EQ(store.GetInt(key, 7), ints[i]) << key;
    EXPECT_EQ(store.GetFloat(key, 7.0f), 7.0f) << key;  // an int stays an int
  }
  for (std::size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(store.GetString("s" + std::to_string(i), "?"), strings[i]);
  }
  EXPECT_TRUE(log.Lines().empty());
}

// A key has one value of one kind. Setting another kind replaces it, and reading with the wrong
// kind gives the caller's default, with no conversion.
TEST_F(PersistenceTest, PreferenceDefaultsAndKindReplacement) {
  PreferenceStore store(dir / "prefs.json");
  EXPECT_EQ(store.GetInt("Cash"), 0);
  EXPECT_EQ(store.GetInt("Cash", 100), 100);
  EXPECT_EQ(store.GetString("Name", "none"), "none");
  // Reading with a default must not create the key.
  EXPECT_FALSE(store.HasKey("Cash"));

  store.SetInt("Cash", 5);
  store.SetString("Cash", "five");  // replaces the int
  EXPECT_EQ(store.GetInt("Cash", -1), -1);
  EXPECT_EQ(store.GetString("Cash"), "five");
  store.SetFloat("Cash", 2.5f);
  EXPECT_EQ(store.GetString("Cash", "gone"), "gone");
  ASSERT_TRUE(store.Save());

  PreferenceStore reloaded(dir / "prefs.json");
  EXPECT_EQ(reloaded.GetFloat("Cash"), 2.5f);
  EXPECT_EQ(reloaded.GetInt("Cash", -1), -1);
}

TEST_F(PersistenceTest, PreferenceDeletesArePersisted) {
  const fs::path file = dir / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting an absent key is harmless and must not disturb the others.
    store.DeleteKey("never there");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    // Emptying the store is a change as well, so the next save has to replace the file that still
    // lists "a" and "c".
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PersistenceTest, PreferencesSaveOnlyWhenChanged) {
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(Files::Exists(file));  // nothing to write yet

  store.SetInt("k", 1);
  store.SetFloat("z", 0.0f);
  ASSERT_TRUE(store.Save());
  // Deleting the file turns it into a probe: if it reappears, a save wrote; if it stays away, the
  // save was skipped.
  ASSERT_TRUE(Files::Remove(file));  // a write now would bring it back

  // Setting an equal value or deleting an absent key leaves the store unchanged, so Save returns
  // true without touching the disk.
  store.SetInt("k", 1);
  store.SetFloat("z", 0.0f);
  store.DeleteKey("missing");
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(Files::Exists(file));

  store.SetFloat("z", -0.0f);  // a different float, though it compares equal
  ASSERT_TRUE(store.Save());
  // The default is 1.0f so that a missing key can't look like the expected negative zero.
  EXPECT_TRUE(SameBits(PreferenceStore(file).GetFloat("z", 1.0f), -0.0f));
}

TEST_F(PersistenceTest, InterruptedPreferenceSaveKeepsOldValues) {
  const fs::path file = dir / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("Level", 3);
  ASSERT_TRUE(store.Save());

  store.SetInt("Level", 4);
  Files::SetFailBeforeRename(true);
  EXPECT_FALSE(store.Save());
  Files::SetFailBeforeRename(false);

  EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 3);
  // No setter is called in between. A failed save must leave the store marked as changed, or this
  // one would be skipped and 4 would never reach the disk.
  ASSERT_TRUE(store.Save());  // the change stayed pending
  EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 4);
}

TEST_F(PersistenceTest, MemoryOnlyPreferencesWriteNothing) {
  // Without a path the store works as usual, and Save succeeds with nothing to do.
  PreferenceStore store;
  store.SetInt("k", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("k"), 1);
  EXPECT_TRUE(fs::is_empty(dir));
}

// Files that parse badly or hold the wrong shape read as empty and are kept aside.
TEST_F(PersistenceTest, CorruptFilesReadAsEmptyAndAreKeptAside) {
  struct Case {
    const char* name;
    bool savePackage;
    std::string bytes;
  };
  // One bad entry rejects the whole document, as with "good" beside an untagged "k". The numeric
  // limits are exact: 2147483648 is one past the largest int, and 1e39 is above the largest float,
  // about 3.4e38. An empty file is corrupt too, unlike a missing one.
  const Case cases[] = {
      {"prefs: not JSON", false, "{\"k\": {\"int\": 1"},
      {"prefs: empty file", false, ""},
      {"prefs: binary junk", false, std::string("\0\xff\x10", 3)},
      {"prefs: array", false, "[1, 2]"},
      {"prefs: untagged value", false, R"({"good": {"int": 1}, "k": 3})"},
      {"prefs: two tags", false, R"({"k": {"int": 1, "float": 2}})"},
      {"prefs: unknown tag", false, R"({"k": {"bool": true}})"},
      {"prefs: fractional int", false, R"({"k": {"int": 1.5}})"},
      {"prefs: int out of range", false, R"({"k": {"int": 2147483648}})"},
      {"prefs: float out of range", false, R"({"k": {"float": 1e39}})"},
      {"prefs: float as text", false, R"({"k": {"float": "1.5"}})"},
      {"prefs: number as string", false, R"({"k": {"string": 5}})"},
      {"save: not JSON", true, "nope"},
      {"save: number", true, "5"},
      {"save: bool as int", true, R"({"isCheck1": {"bool": 1}})"},
      {"save: untagged value", true, R"({"isCheck1": {"bool": true}, "CIndex": 2})"},
      {"save: short position", true,
       R"({"savePos": {"pose": {"position": [1, 2], "rotation": [0, 0, 0, 1]}}})"},
      {"save: missing rotation", true, R"({"savePos": {"pose": {"position": [1, 2, 3]}}})"},
      {"save: text in rotation", true,
       R"({"savePos": {"pose": {"position": [1, 2, 3], "rotation": [0, "a", 0, 1]}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (c.savePackage ? "save.json" : "prefs.json");
    fs::path aside = file;
    // += appends to the name itself, giving "prefs.json.corrupt"; /= would make it a file inside a
    // folder.
    aside += ".corrupt";
    Put(file, c.bytes);
    log.Clear();
    bool empty = false;
    if (c.savePackage) {
      SavePackageStore store(file);
      empty = !store.Exists("savePos") && !store.Exists("isCheck1");
    } else {
      PreferenceStore store(file);
      empty = !store.HasKey("k") && !store.HasKey("good");
    }
    EXPECT_TRUE(empty);
    EXPECT_FALSE(Files::Exists(file));
    // The aside copy must hold the original bytes, so that the data can still be recovered by
    // hand.
    EXPECT_EQ(Read(aside), c.bytes);
    EXPECT_TRUE(log.Contains(file.string() + " is unreadable"));
  }
}

TEST_F(PersistenceTest, PlayerPrefsActOnBoundStoreElseMemory) {
  const fs::path file = dir / "prefs.json";
  // The unbound values belong to the process and not to this test, so it starts by clearing them.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("unbound", 9);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(Files::Exists(file));
  {
    PreferenceStore store(file);
    PlayerPrefs::Bind(&store);
    // Binding switches stores without carrying values across, in either direction.
    EXPECT_FALSE(PlayerPrefs::HasKey("unbound"));
    PlayerPrefs::SetInt("Cash", 100);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Name", "Ana");
    EXPECT_EQ(store.GetInt("Cash"), 100);
    EXPECT_TRUE(PlayerPrefs::Save());
    // The facade holds a pointer to a local store, so it must be unbound before the store's scope
    // ends.
    PlayerPrefs::Bind(nullptr);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("unbound"), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  PlayerPrefs::DeleteAll();

  PreferenceStore reloaded(file);
  PlayerPrefs::Bind(&reloaded);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ana");
  EXPECT_EQ(PlayerPrefs::GetInt("Name", 3), 3);
  PlayerPrefs::DeleteKey("Cash");
  EXPECT_FALSE(reloaded.HasKey("Cash"));
  PlayerPrefs::Bind(nullptr);
}

// ---- Save package ----

TEST_F(PersistenceTest, SavePackageWritesAtOnceAndRoundTrips) {
  const fs::path file = dir / "save.json";
  // Includes a negative zero and a very small number, which the bitwise comparison would catch if
  // they were rounded.
  const Pose pose{Vector3(1.5f, -0.1f, 1e-30f), Quaternion(0.0f, 0.70710677f, -0.0f, 0.70710677f)};
  {
    SavePackageStore store(file);
    EXPECT_TRUE(store.SavePose("savePos", pose));
    EXPECT_TRUE(store.SaveBool("isCheck2", true));
    EXPECT_TRUE(store.SaveBool("isCheck3", false));
    EXPECT_TRUE(store.SaveInt("CIndex", std::numeric_limits<int>::min()));
  }  // no save call: every write is already on disk
  SavePackageStore store(file);
  const std::optional<Pose> loaded = store.LoadPose("savePos");
  ASSERT_TRUE(loaded.has_value());
  ExpectSamePose(pose, *loaded);
  EXPECT_TRUE(store.LoadBool("isCheck2"));
  // The default is the opposite of the stored value, so a lost key would show.
  EXPECT_FALSE(store.LoadBool("isCheck3", true));
  EXPECT_EQ(store.LoadInt("CIndex", 5), std::numeric_limits<int>::min());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PersistenceTest, SavePackageKindsDefaultsAndDeletes) {
  const fs::path file = dir / "save.json";
  SavePackageStore store(file);
  EXPECT_FALSE(store.Exists("savePos"));
  EXPECT_EQ(store.LoadPose("savePos"), std::nullopt);
  EXPECT_FALSE(store.LoadBool("isCheck1"));
  EXPECT_TRUE(store.LoadBool("isCheck1", true));
  EXPECT_EQ(store.LoadInt("CIndex"), 0);
  EXPECT_EQ(store.LoadInt("CIndex", -1), -1);

  store.SaveInt("k", 1);
  EXPECT_TRUE(store.LoadBool("k", true));  // an int is not a bool
  EXPECT_EQ(store.LoadPose("k"), std::nullopt);
  // Saving a pose under "k" replaces the int, as with preferences; the kinds don't live side by
  // side under one key.
  store.SavePose("k", Pose{});
  EXPECT_EQ(store.LoadInt("k", -1), -1);
  ASSERT_TRUE(store.LoadPose("k").has_value());
  ExpectSamePose(Pose{Vector3(0, 0, 0), Quaternion::identity()}, *store.LoadPose("k"));

  store.SaveBool("gone", true);
  EXPECT_TRUE(store.DeleteKey("gone"));
  // Deleting an absent key counts as success: the result tells whether the package is in the
  // wanted state, not whether something was removed.
  EXPECT_TRUE(store.DeleteKey("never there"));
  SavePackageStore reloaded(file);
  EXPECT_FALSE(reloaded.Exists("gone"));
  EXPECT_TRUE(reloaded.Exists("k"));
  EXPECT_EQ(reloaded.LoadInt("k", -1), -1);
}

TEST_F(PersistenceTest, InterruptedCheckpointWriteKeepsOldPackage) {
  const fs::path file = dir / "save.json";
  SavePackageStore store(file);
  ASSERT_TRUE(store.SaveInt("CIndex", 1));

  Files::SetFailBeforeRename(true);
  // The value is taken into memory before the write fails, so memory is ahead of the disk until a
  // later write succeeds.
  EXPECT_FALSE(store.SaveInt("CIndex", 2));
  EXPECT_FALSE(store.SaveBool("isCheck2", true));
  Files::SetFailBeforeRename(false);

  SavePackageStore old(file);
  EXPECT_EQ(old.LoadInt("CIndex"), 1);
  EXPECT_FALSE(old.Exists("isCheck2"));

  // The next write carries the values that missed the disk.
  ASSERT_TRUE(store.SaveInt("other", 0));
  SavePackageStore now(file);
  EXPECT_EQ(now.LoadInt("CIndex"), 2);
  EXPECT_TRUE(now.LoadBool("isCheck2"));
}

TEST_F(PersistenceTest, SavePackageFacadeBoundAndUnbound) {
  const fs::path file = dir / "save.json";
  SavePackage::DeleteKey("CIndex");
  SavePackage::SaveInt("CIndex", 7);  // memory only
  {
    SavePackageStore store(file);
    SavePackage::Bind(&store);
    EXPECT_FALSE(SavePackage::Exists("CIndex"));
    SavePackage::SavePose("savePos", Pose{Vector3(1, 2, 3), Quaternion::identity()});
    SavePackage::SaveBool("isCheck1", true);
    EXPECT_TRUE(store.Exists("savePos"));
    SavePackage::Bind(nullptr);
  }
  // The unbound values were hidden while a store was bound, not lost, and savePos went to that
  // store alone.
  EXPECT_EQ(SavePackage::LoadInt("CIndex"), 7);
  EXPECT_FALSE(SavePackage::Exists("savePos"));
  EXPECT_TRUE(SavePackage::DeleteKey("CIndex"));

  SavePackageStore reloaded(file);
  SavePackage::Bind(&reloaded);
  ASSERT_TRUE(SavePackage::LoadPose("savePos").has_value());
  EXPECT_EQ(SavePackage::LoadPose("savePos")->position.y, 2.0f);
  EXPECT_TRUE(SavePackage::LoadBool("isCheck1"));
  // The kind rule holds through the facade: a bool read as an int gives the default.
  EXPECT_EQ(SavePackage::LoadInt("isCheck1", 4), 4);
  SavePackage::Bind(nullptr);
}

}  // namespace
