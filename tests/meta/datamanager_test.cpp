/*
 * Checks how the save file and the data in memory stay in step, and what happens when the file is
 * bad. A test prepares the folder, creates a DataManager, which has loaded or written its data by
 * the time Create() returns, and then compares Data in memory with what FileData() decodes from
 * disk. The captured log tells the two ways of starting apart: "Load From file" or "Default". The
 * later tests feed in bad indexes, empty slots, missing, damaged or unreadable files and a failed
 * write, and check that stored data is not lost.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "meta/DataManager.h"
#include "meta/GameDataCodec.h"
#include "meta/SaveLoadData.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"
#include "platform/ui/text.h"
#include "support/gamedata_bytes.h"

namespace fs = std::filesystem;

namespace {

// One data folder per test that outlives the Worlds made in it, as the folder outlives runs.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-datamanager-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so dir is taken from
    // pattern after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    world = std::make_unique<World>(WorldOptions{dir, {}, 1});
  }
  void TearDown() override {
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A new run of the program on the same folder.
  void Restart() {
    // The old world goes first: with the assignment alone the new one would be built while the old
    // one still exists. Pointers from the earlier run are dead afterwards.
    world.reset();
    world = std::make_unique<World>(WorldOptions{dir, {}, 1});
  }
  static DataManager* Create(const char* name = "Data") {
    return GameObject::Create(name)->AddComponent<DataManager>();
  }
  fs::path File() const { return dir / "Quorvelle.Data"; }
  // Has to come before Create() to matter at start-up. The ASSERT leaves only this helper, not the
  // test that calls it.
  void PutFile(const std::string& bytes) const { ASSERT_TRUE(Files::WriteAtomic(File(), bytes)); }
  // Decodes the file afresh on each call, so the result shares nothing with the manager's Data. A
  // file that cannot be read is passed on as empty bytes.
  std::shared_ptr<GameData> FileData() const {
    return GameDataCodec::Decode(Files::ReadAll(File()).value_or("")).data;
  }
  static std::string Encoded(const GameData& data) {
    return GameDataCodec::Encode(data).bytes.value_or("");
  }

  fs::path dir;
  std::unique_ptr<World> world;
  LogCapture log;
};

TEST_F(DataManagerTest, FirstRunWritesTheDefaultsAndTheNextLoadsThem) {
  DataManager* first = Create();
  EXPECT_EQ(log.Count("Default"), 1u);
  EXPECT_FALSE(log.Contains("Load From file"));
  ASSERT_TRUE(first->Data);
  EXPECT_EQ(*first->Data, GameData());
  EXPECT_EQ(Files::ReadAll(File()).value_or(""), Encoded(GameData()));

  Restart();
  log.Clear();
  DataManager* second = Create();
  EXPECT_EQ(log.Count("Load From file"), 1u);
  EXPECT_FALSE(log.Contains("Default"));
  ASSERT_TRUE(second->Data);
  EXPECT_EQ(*second->Data, GameData());
  EXPECT_EQ(DataManager::Instance(), second);
}

TEST_F(DataManagerTest, ManagerIsKeptAcrossLoadsAndACopyDestroysItself) {
  world->RegisterScene("Next", [] { Create("Copy"); });
  DataManager* first = Create();
  first->Data->m_PlayerData->PlayerCoins = 5;  // not saved: a copy must not reload or save
  // With the file gone, a copy that set itself up would have to write it again, and the check
  // below would see it.
  fs::remove(File());
  SceneManager::LoadScene("Next");
  world->Tick(1 / 60.0);

  EXPECT_TRUE(Ref<DataManager>(first));
  EXPECT_EQ(GameObject::Find("Copy"), nullptr);
  EXPECT_EQ(DataManager::Instance(), first);
  EXPECT_EQ(first->GetCoins(), 5);
  EXPECT_FALSE(fs::exists(File())) << "the copy never touches the file";
  EXPECT_EQ(log.Count("Default"), 1u);
}

TEST_F(DataManagerTest, SetCoinsShowsTheTotalSavesAndReloads) {
  DataManager* m = Create();
  Text* text = GameObject::Create("Coins")->AddComponent<Text>();
  // Holding the old graph keeps its address in use, so a different pointer later proves that a new
  // graph was read.
  const std::shared_ptr<GameData> before = m->Data;
  m->SetCoins(50, text);
  EXPECT_EQ(m->GetCoins(), 50);
  EXPECT_EQ(text->text(), "X50");
  EXPECT_NE(m->Data, before) << "a fresh graph read back";
  ASSERT_TRUE(FileData());
  EXPECT_EQ(FileData()->m_PlayerData->PlayerCoins, 50);

  const std::shared_ptr<GameData> second = m->Data;
  // The argument is added to the total: 50 - 20 = 30. No field is passed, so the text still shows
  // the earlier 50.
  m->SetCoins(-20);
  EXPECT_EQ(m->GetCoins(), 30);
  EXPECT_EQ(text->text(), "X50");
  EXPECT_NE(m->Data, second);
  EXPECT_EQ(FileData()->m_PlayerData->PlayerCoins, 30);

  // 30 plus the largest int would overflow; the total stops at the largest int.
  m->SetCoins(std::numeric_limits<int>::max(), text);
  EXPECT_EQ(m->GetCoins(), std::numeric_limits<int>::max());
  EXPECT_EQ(text->text(), "X2147483647");

  const Ref<Text> field(text);
  Destroy(&text->gameObject());
  world->Tick(1 / 60.0);
  m->SetCoins(-1, field);  // a field that is gone counts as none
  EXPECT_EQ(FileData()->m_PlayerData->PlayerCoins, std::numeric_limits<int>::max() - 1);
}

TEST_F(DataManagerTest, UnlockNextLevelChangesMemoryOnly) {
  DataManager* m = Create();
  EXPECT_TRUE(m->LevelIsUnlock(0, 0));
  EXPECT_FALSE(m->LevelIsUnlock(0, 1));
  m->UnlockNextLevel();
  EXPECT_TRUE(m->LevelIsUnlock(0, 1));
  EXPECT_FALSE(m->LevelIsUnlock(0, 2));
  EXPECT_EQ(*FileData(), GameData());
  // Loading discards the unlock, since it was never written.
  m->Load();
  EXPECT_FALSE(m->LevelIsUnlock(0, 1));

  m->Data->CurrentLevel = 9;  // the last level: nothing after it
  m->UnlockNextLevel();
  EXPECT_EQ(*m->Data->m_EpisodeData->front(), *GameData().m_EpisodeData->front());
}

TEST_F(DataManagerTest, UnlockAllWeaponsKeepsOneSharedName) {
  DataManager* m = Create();
  m->UnlockAllWeapons();
  const std::string bytes = Files::ReadAll(File()).value_or("");
  EXPECT_NE(bytes.find(NrbfBytes().u8(6).i32(44).str("Weapon").bytes), std::string::npos);
  // The first and last places found are the same only if the text does not occur twice, so the
  // other names must refer back to the one string.
  EXPECT_EQ(bytes.find("Weapon\x01"), bytes.rfind("Weapon\x01")) << "one string record";
  int unlocked = 0;
  for (const auto& category : *m->Data->m_WeaponData->m_Weapons)
    for (const auto& weapon : *category->Weapon) {
      unlocked += weapon->unlock ? 1 : 0;
      EXPECT_EQ(weapon->Name, m->Data->m_WeaponData->m_Weapons->front()->Weapon->front()->Name);
    }
  EXPECT_EQ(unlocked, 10);
}

TEST_F(DataManagerTest, UnlockAllLevelsSavesTheEpisode) {
  DataManager* m = Create();
  m->UnlockAllLevels(0);
  for (int level = 0; level < 10; ++level) EXPECT_TRUE(m->LevelIsUnlock(0, level)) << level;
  // Unlike UnlockNextLevel, this call saves, so the file equals the memory.
  EXPECT_EQ(*FileData(), *m->Data);
}

TEST_F(DataManagerTest, CurrentLevelSceneFollowsTheCurrentIndexes) {
  DataManager* m = Create();
  EXPECT_EQ(m->CurrentLevelScene(), "Level1");
  m->Data->CurrentLevel = 9;
  EXPECT_EQ(m->CurrentLevelScene(), "Level10");
}

// Indexes from callers or from the file are checked against the arrays, whatever
// EpisodeTotalLevel says; each miss is logged and changes nothing.
TEST_F(DataManagerTest, IndexesOutsideTheArraysAreRefused) {
  GameData data;
  // The array has ten levels, so index 10 is the first one outside, while a check against the
  // total of 50 would let it pass.
  data.m_EpisodeData->front()->EpisodeTotalLevel = 50;
  data.CurrentEpisode = 0;
  data.CurrentLevel = 10;
  PutFile(Encoded(data));
  DataManager* m = Create();
  const std::string before = Files::ReadAll(File()).value_or("");

  EXPECT_EQ(m->CurrentLevelScene(), "");
  m->UnlockNextLevel();
  m->Data->CurrentEpisode = 3;
  EXPECT_EQ(m->CurrentLevelScene(), "");
  m->UnlockNextLevel();
  EXPECT_FALSE(m->LevelIsUnlock(0, 10));
  EXPECT_FALSE(m->LevelIsUnlock(0, -1));
  EXPECT_FALSE(m->LevelIsUnlock(1, 0));
  EXPECT_FALSE(m->LevelIsUnlock(-1, 0));
  m->UnlockAllLevels(1);
  m->UnlockAllLevels(-1);
  m->Data->CurrentEpisode = 0;
  // Adding 1 to this index would overflow, so it has to be refused before the next level is worked
  // out.
  m->Data->CurrentLevel = std::numeric_limits<int>::max();
  m->UnlockNextLevel();

  // Two calls with level 10, two with episode 3, four LevelIsUnlock, two UnlockAllLevels and the
  // last UnlockNextLevel make 11.
  EXPECT_EQ(log.Count("DataManager."), 11u) << "one line per refused call";
  m->Data->CurrentLevel = 10;
  EXPECT_EQ(*m->Data, data);
  EXPECT_EQ(Files::ReadAll(File()).value_or(""), before);
}

// Empty members and slots read as such, and every operation steps over them.
TEST_F(DataManagerTest, EmptyMembersAndSlotsAreSkipped) {
  GameData data;
  auto& levels = *data.m_EpisodeData->front()->m_LevelData;
  levels[1] = std::nullopt;
  levels[0]->LevelSceneName = nullptr;
  auto& categories = *data.m_WeaponData->m_Weapons;
  categories[0]->Weapon = std::nullopt;
  (*categories[1]->Weapon)[3] = std::nullopt;
  categories.emplace_back();
  // Episode 1 is an empty slot and episode 2 a record whose members are blank; the two
  // LevelIsUnlock calls below cover one each.
  data.m_EpisodeData->emplace_back();
  data.m_EpisodeData->emplace_back(EpisodeData(BlankRecord{}));
  PutFile(Encoded(data));
  DataManager* m = Create();
  ASSERT_TRUE(m->Data);
  EXPECT_EQ(*m->Data, data);

  EXPECT_EQ(m->CurrentLevelScene(), "");
  m->UnlockNextLevel();  // level 1 is an empty slot
  EXPECT_FALSE(m->LevelIsUnlock(0, 1));
  m->Data->CurrentLevel = 1;
  m->UnlockNextLevel();  // standing on the empty slot still unlocks the next level
  EXPECT_TRUE(m->LevelIsUnlock(0, 2));
  m->Data->CurrentLevel = 0;
  EXPECT_FALSE(m->LevelIsUnlock(1, 0));
  EXPECT_FALSE(m->LevelIsUnlock(2, 0));
  m->UnlockAllLevels(0);
  m->UnlockAllLevels(2);
  EXPECT_TRUE(m->LevelIsUnlock(0, 9));
  m->UnlockAllWeapons();
  EXPECT_TRUE((*m->Data->m_WeaponData->m_Weapons)[1]->Weapon->at(4)->unlock);
  EXPECT_FALSE((*m->Data->m_WeaponData->m_Weapons)[1]->Weapon->at(3));

  // Without player data there is no total to show, so the text stays, but the rest of the graph is
  // still saved.
  m->Data->m_PlayerData = std::nullopt;
  m->Data->m_WeaponData = std::nullopt;
  Text* text = GameObject::Create("Coins")->AddComponent<Text>();
  text->text("unchanged");
  m->SetCoins(5, text);
  EXPECT_EQ(text->text(), "unchanged");
  EXPECT_EQ(m->GetCoins(), 0);
  m->UnlockAllWeapons();
  EXPECT_FALSE(m->Data->m_WeaponData);
  ASSERT_TRUE(FileData());
  EXPECT_FALSE(FileData()->m_PlayerData);
}

// With no graph every operation answers the empty value and nothing is saved.
TEST_F(DataManagerTest, LoadWithoutAFileLeavesNothingAndEveryOperationSurvives) {
  DataManager* m = Create();
  fs::remove(File());
  log.Clear();
  m->Load();
  EXPECT_EQ(log.Count("No File Found"), 1u);
  EXPECT_FALSE(m->Data);

  Text* text = GameObject::Create("Coins")->AddComponent<Text>();
  m->SetCoins(50, text);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(m->GetCoins(), 0);
  // Neither save may create the file, or a lost graph would turn into an empty save.
  m->Save();
  m->SaveAndLoad();
  EXPECT_FALSE(m->LevelIsUnlock(0, 0));
  EXPECT_EQ(m->CurrentLevelScene(), "");
  m->UnlockNextLevel();
  m->UnlockAllLevels(0);
  m->UnlockAllWeapons();
  EXPECT_FALSE(fs::exists(File())) << "an empty graph is never saved";
  EXPECT_FALSE(m->Data);
}

TEST_F(DataManagerTest, FileThatDoesNotDecodeIsKeptAsideAndReplacedByTheDefaults) {
  PutFile("garbage");
  DataManager* m = Create();
  EXPECT_EQ(Files::ReadAll(dir / "Quorvelle.Data.corrupt").value_or(""), "garbage");
  EXPECT_EQ(log.Count("Default"), 1u);
  EXPECT_FALSE(log.Contains("Load From file"));
  ASSERT_TRUE(m->Data);
  EXPECT_EQ(*FileData(), GameData());
}

TEST_F(DataManagerTest, OtherRecordAtTheRootLeavesNoGraph) {
  NrbfBytes b;
  b.header().library(2, "Any").u8(5).i32(1).str("PlayerData").i32(1).str("PlayerCoins");
  b.u8(0).u8(8).i32(2).i32(50).end();
  PutFile(b.bytes);
  DataManager* m = Create();
  // The bytes are well formed, so the load counts as one, but the root is a PlayerData and not a
  // GameData. The file is neither set aside nor replaced, and SetCoins has nothing to save over
  // it.
  EXPECT_EQ(log.Count("Load From file"), 1u);
  EXPECT_FALSE(m->Data);
  EXPECT_EQ(m->GetCoins(), 0);
  m->SetCoins(1);
  EXPECT_EQ(Files::ReadAll(File()).value_or(""), b.bytes);
}

// A write that fails keeps the change in memory instead of reading back the older file.
TEST_F(DataManagerTest, FailedSaveKeepsTheGraph) {
  DataManager* m = Create();
  // The write stops before the new file takes the old one's place, so the file on disk still holds
  // 0 coins. The switch is static and is turned off again before the checks.
  Files::SetFailBeforeRename(true);
  m->SetCoins(7);
  Files::SetFailBeforeRename(false);
  EXPECT_EQ(m->GetCoins(), 7);
  EXPECT_EQ(FileData()->m_PlayerData->PlayerCoins, 0);
}

// A file that is there but cannot be read is left alone: writing the defaults over it could
// lose the player's data for good.
TEST_F(DataManagerTest, UnreadableFileIsNeitherLoadedNorOverwritten) {
  // A folder under the file's name exists but cannot be read as a file, whatever rights the test
  // runs with.
  fs::create_directory(File());
  DataManager* m = Create();
  EXPECT_FALSE(m->Data);
  EXPECT_FALSE(log.Contains("Load From file"));
  EXPECT_FALSE(log.Contains("Default"));
  m->SetCoins(5);
  EXPECT_TRUE(fs::is_directory(File()));
}

// The same for a corrupt file that cannot be kept aside (a folder holds the ".corrupt" name).
TEST_F(DataManagerTest, CorruptFileThatCannotBeKeptAsideIsLeftAlone) {
  // The entry inside keeps the folder from being removed as an empty one, so the name stays taken.
  fs::create_directories(dir / "Quorvelle.Data.corrupt" / "busy");
  PutFile("garbage");
  DataManager* m = Create();
  EXPECT_TRUE(log.Contains("Cannot keep"));
  EXPECT_FALSE(m->Data);
  EXPECT_FALSE(log.Contains("Default"));
  EXPECT_EQ(Files::ReadAll(File()).value_or(""), "garbage");
}

}  // namespace
