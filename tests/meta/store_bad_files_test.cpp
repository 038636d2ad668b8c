// Every store under one rule for a file it cannot use: a corrupt file is kept aside and the store
// starts again; a file that cannot be read, or cannot be kept aside, is never written over.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "meta/GameDataCodec.h"
#include "meta/SaveLoadData.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"
#include "platform/persistence/json_document.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"

namespace fs = std::filesystem;

namespace {

// How a run of the program reaches one store: the World opens preferences and the save package
// as it starts; the game-data file is read when the data manager wakes.
struct Store {
  const char* name;
  const char* file;
  std::size_t maxBytes;
  std::function<std::string()> good;  // a file the store reads
  std::function<void()> open;
  std::function<bool()> save;
};

const Store kStores[] = {
    {"preferences", "prefs.json", PersistenceJson::kMaxDocumentBytes,
     [] { return std::string(R"({"Level": {"int": 1}})"); }, [] {},
     [] {
       PlayerPrefs::SetInt("Level", 2);
       return PlayerPrefs::Save();
     }},
    {"save package", "save.json", PersistenceJson::kMaxDocumentBytes,
     [] { return std::string(R"({"CIndex": {"int": 1}})"); }, [] {},
     [] { return SavePackage::SaveInt("CIndex", 2); }},
    {"game data", "Quorvelle.Data", SaveLoadData::maxFileBytes,
     [] { return GameDataCodec::Encode(GameData()).bytes.value_or(""); },
     [] { SaveLoadData::LoadData(); }, [] { return SaveLoadData::SaveData(GameData()); }},
};

// What sits in a file's place, by identity: a write over it would change the inode.
struct Identity {
  ino_t inode;
  mode_t mode;
  off_t size;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& file) {
  struct stat s {};
  if (::lstat(file.c_str(), &s) != 0) return std::nullopt;
  return Identity{s.st_ino, s.st_mode, s.st_size};
}

void PutBytes(const fs::path& file, const std::string& bytes) {
  ASSERT_TRUE(Files::WriteAtomic(file, bytes));
}

const std::string kCorrupt = "\x01 not a store {";

struct Condition {
  const char* name;
  std::function<void(const fs::path& file, const Store& store)> make;
  bool keptAside;  // else left alone
  bool needsNonRoot = false;
};

const Condition kConditions[] = {
    {"unreadable: a link that leads to itself",
     [](const fs::path& file, const Store&) { fs::create_symlink(file.filename(), file); }, false},
    {"unreadable: a link that leads nowhere",
     [](const fs::path& file, const Store&) { fs::create_symlink("gone/away", file); }, false},
    {"unreadable: no permission",
     [](const fs::path& file, const Store& store) {
       PutBytes(file, store.good());
       fs::permissions(file, fs::perms::none);
     },
     false, true},
    {"not a regular file: a FIFO",
     [](const fs::path& file, const Store&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, false},
    {"not a regular file: a folder",
     [](const fs::path& file, const Store&) { fs::create_directories(file / "inside"); }, false},
    {"corrupt and the place to keep it aside is taken",
     [](const fs::path& file, const Store&) {
       PutBytes(file, kCorrupt);
       fs::path aside = file;
       aside += ".corrupt";
       fs::create_directories(aside / "inside");
     },
     false},
    {"corrupt", [](const fs::path& file, const Store&) { PutBytes(file, kCorrupt); }, true},
    // Good data followed by blanks, which every reader would skip.
    {"past the size limit",
     [](const fs::path& file, const Store& store) {
       std::string bytes = store.good();
       bytes.resize(store.maxBytes + 1, ' ');
       PutBytes(file, bytes);
     },
     true},
};

void PrintTo(const Store& store, std::ostream* out) {
  *out << store.name;
}
void PrintTo(const Condition& condition, std::ostream* out) {
  *out << condition.name;
}

class StoreBadFile : public ::testing::TestWithParam<std::tuple<Store, Condition>> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  LogCapture log;
};

TEST_P(StoreBadFile, FollowsTheRule) {
  const auto& [store, condition] = GetParam();
  if (condition.needsNonRoot && ::geteuid() == 0) {
    GTEST_SKIP() << "permissions do not stop root from reading";
  }
  const fs::path file = dir / store.file;
  fs::path aside = file;
  aside += ".corrupt";
  condition.make(file, store);
  const std::optional<Identity> before = IdentityOf(file);
  ASSERT_TRUE(before);

  bool saved = false;
  std::vector<std::string> failed;
  {
    World world(WorldOptions{dir, {}, 1});
    store.open();
    saved = store.save();
    failed = Files::FailedSaves();
  }  // the World saves the preferences once more as it goes

  if (condition.keptAside) {
    EXPECT_EQ(IdentityOf(aside), before);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(log.Contains(file.string() + " is unreadable"));
    EXPECT_TRUE(fs::is_regular_file(file)) << "written again";
  } else {
    EXPECT_EQ(IdentityOf(file), before) << "written over";
    EXPECT_FALSE(saved);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(file.string()), std::string::npos) << failed[0];
    EXPECT_TRUE(log.Contains("left alone"));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Store, Condition>>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, StoreBadFile,
                         ::testing::Combine(::testing::ValuesIn(kStores),
                                            ::testing::ValuesIn(kConditions)),
                         CaseName);

}  // namespace
