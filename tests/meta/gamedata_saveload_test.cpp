/*
 * Runs saving and loading of the game data against a real temporary folder and checks what each
 * outcome leaves on disk and in the log. The fixture makes a World first and then points
 * SaveLoadData at the folder, because that choice lasts only as long as the World does. Tests put
 * a file in place through SaveData or as raw bytes through Files::WriteAtomic, then read it back
 * through LoadData. A failed save must leave the earlier file byte for byte as it was.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "meta/GameDataCodec.h"
#include "meta/SaveLoadData.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"
#include "support/gamedata_bytes.h"

namespace fs = std::filesystem;

namespace {

class SaveLoadDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six trailing X characters in place, so the pattern must be a writable
    // string and holds the folder's path only after the call.
    std::string pattern = (fs::temp_directory_path() / "qv-gamedata-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    world = std::make_unique<World>();
    SaveLoadData::SetFolder(dir);
  }
  void TearDown() override {
    // The switch is not tied to the fixture, so it is cleared here too in case a test ends early
    // with it on.
    Files::SetFailBeforeRename(false);
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path File() const { return dir / "Quorvelle.Data"; }
  // The text for a missing file keeps a lost file from comparing equal to an encoded graph.
  std::string Bytes() const { return Files::ReadAll(File()).value_or("<none>"); }

  fs::path dir;
  LogCapture log;
  std::unique_ptr<World> world;
};

TEST_F(SaveLoadDataTest, PathIsTheFolderFollowedByTheName) {
  EXPECT_EQ(SaveLoadData::Path(), File());
  EXPECT_FALSE(SaveLoadData::FileCheck());
}

TEST_F(SaveLoadDataTest, SavedGraphLoadsBackEqual) {
  GameData data;
  data.m_PlayerData->PlayerCoins = 12;
  ASSERT_TRUE(SaveLoadData::SaveData(data));
  EXPECT_TRUE(SaveLoadData::FileCheck());
  EXPECT_EQ(Bytes(), GameDataCodec::Encode(data).bytes.value());
  const GameDataLoadResult r = SaveLoadData::LoadData();
  EXPECT_EQ(r.status, GameDataLoad::Loaded);
  ASSERT_TRUE(r.data);
  EXPECT_EQ(*r.data, data);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SaveLoadDataTest, MissingFileIsLoggedAndGivesNothing) {
  const GameDataLoadResult r = SaveLoadData::LoadData();
  EXPECT_EQ(r.status, GameDataLoad::NoFile);
  EXPECT_FALSE(r.data);
  EXPECT_EQ(log.Count("No File Found"), 1u);
}

TEST_F(SaveLoadDataTest, FileThatDoesNotDecodeIsKeptAside) {
  ASSERT_TRUE(Files::WriteAtomic(File(), "not a game-data file"));
  const GameDataLoadResult r = SaveLoadData::LoadData();
  EXPECT_EQ(r.status, GameDataLoad::Corrupt);
  EXPECT_FALSE(r.data);
  // The bad file gives up its name, so it is not met again on the next load, while its bytes stay
  // readable under the .corrupt name.
  EXPECT_FALSE(SaveLoadData::FileCheck());
  EXPECT_EQ(Files::ReadAll(dir / "Quorvelle.Data.corrupt").value_or(""), "not a game-data file");
  EXPECT_TRUE(log.Contains("does not decode"));
}

TEST_F(SaveLoadDataTest, OtherRecordAtTheRootGivesNothingSilently) {
  NrbfBytes b;
  // A well-formed message whose root is a CharacterData with its one member set to 1. It is
  // readable but holds no game-data graph, so it is neither moved aside nor logged.
  b.header().library(2, "Any").u8(5).i32(1).str("CharacterData").i32(1).str("CurrentCharacter");
  b.u8(0).u8(8).i32(2).i32(1).end();
  ASSERT_TRUE(Files::WriteAtomic(File(), b.bytes));
  const GameDataLoadResult r = SaveLoadData::LoadData();
  EXPECT_EQ(r.status, GameDataLoad::NotGameData);
  EXPECT_FALSE(r.data);
  EXPECT_TRUE(SaveLoadData::FileCheck()) << "a valid file stays";
  EXPECT_TRUE(log.Texts().empty());
}

// A write that dies before the rename leaves the old file whole.
TEST_F(SaveLoadDataTest, FailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
  const std::string before = Bytes();
  GameData changed;
  changed.m_PlayerData->PlayerCoins = 99;
  Files::SetFailBeforeRename(true);
  EXPECT_FALSE(SaveLoadData::SaveData(changed));
  Files::SetFailBeforeRename(false);
  EXPECT_EQ(Bytes(), before);
  const GameDataLoadResult r = SaveLoadData::LoadData();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(*r.data, GameData());
}

TEST_F(SaveLoadDataTest, GraphTooBigForTheFileKeepsTheOldFile) {
  ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
  const std::string before = Bytes();
  GameData big;
  // One slot over the limit makes encoding fail, so there are no bytes to put in place of the old
  // file.
  big.m_EpisodeData->front()->m_LevelData->resize(kMaxRecordSlots + 1);
  EXPECT_FALSE(SaveLoadData::SaveData(big));
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(log.Contains("Cannot save the game data"));
}

TEST_F(SaveLoadDataTest, FolderIsKeptForItsWorldOnly) {
  const fs::path ownFolder = world->DataFolder();
  // If the two folders were the same, the checks below could not tell a chosen folder from the
  // default one.
  ASSERT_NE(ownFolder, dir);
  EXPECT_EQ(SaveLoadData::Folder(), dir);
  SaveLoadData::SetFolder({});
  EXPECT_EQ(SaveLoadData::Folder(), ownFolder);  // back to the data folder

  SaveLoadData::SetFolder(dir);
  world.reset();
  EXPECT_TRUE(SaveLoadData::Folder().empty());
  world = std::make_unique<World>();
  EXPECT_EQ(SaveLoadData::Folder(), world->DataFolder());
  EXPECT_EQ(SaveLoadData::Path(), world->DataFolder() / "Quorvelle.Data");

  world.reset();
  log.Clear();
  SaveLoadData::SetFolder(dir);  // with no World there is nothing to keep it for
  EXPECT_TRUE(log.Contains("SetFolder"));
  world = std::make_unique<World>();
  EXPECT_EQ(SaveLoadData::Folder(), world->DataFolder());
}

TEST_F(SaveLoadDataTest, NoWorldReadsAndWritesNothing) {
  world.reset();
  EXPECT_TRUE(SaveLoadData::Path().empty());
  EXPECT_FALSE(SaveLoadData::FileCheck());
  EXPECT_FALSE(SaveLoadData::SaveData(GameData()));
  EXPECT_TRUE(log.Contains("no data folder"));
  // An empty folder followed by a slash and the name would be a path in the root directory.
  EXPECT_FALSE(fs::exists("/Quorvelle.Data"));
}

}  // namespace
