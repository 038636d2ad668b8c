#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta/GameData.h"
#include "meta/GameDataCodec.h"
#include "platform/core/log.h"
#include "support/gamedata_bytes.h"

namespace {

constexpr std::string_view kFixtureLibrary =
    "GameRecords, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string Fixture() {
  return ReadFixture("gamedata/default.Data");
}

std::shared_ptr<GameData> DecodeOk(const std::string& bytes) {
  GameDataCodec::DecodeResult r = GameDataCodec::Decode(bytes);
  EXPECT_EQ(r.status, GameDataCodec::DecodeStatus::Decoded) << r.error;
  return r.data;
}

std::string EncodeOk(const GameData& data, std::string_view library = GameDataCodec::kLibraryName) {
  Nrbf::WriteResult w = GameDataCodec::Encode(data, library);
  EXPECT_TRUE(w.bytes) << w.error;
  return w.bytes.value_or("");
}

TEST(GameDataFile, DefaultGraphIsTheReferenceFile) {
  ASSERT_EQ(Fixture().size(), 1462u);
  EXPECT_EQ(EncodeOk(GameData(), kFixtureLibrary), Fixture());
}

TEST(GameDataFile, ReferenceFileReadsAsTheDefaultGraph) {
  const auto data = DecodeOk(Fixture());
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData());
  // One string object in the file, one string in memory.
  std::set<const std::string*> names;
  for (const auto& category : *data->m_WeaponData->m_Weapons)
    for (const auto& weapon : *category->Weapon) names.insert(weapon->Name.get());
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(EncodeOk(*data, kFixtureLibrary), Fixture());
}

TEST(GameDataFile, AnyLibraryNameReads) {
  const std::string ours = EncodeOk(GameData());
  EXPECT_EQ(ours, ReplaceOnce(Fixture(), NrbfBytes().str(kFixtureLibrary),
                              NrbfBytes().str(GameDataCodec::kLibraryName)));
  const auto data = DecodeOk(ours);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData());
  const std::string other = ReplaceOnce(Fixture(), NrbfBytes().str(kFixtureLibrary),
                                        NrbfBytes().str("Somebody.Else, Version=9.9.9.9"));
  ASSERT_FALSE(other.empty());
  EXPECT_TRUE(DecodeOk(other));
}

// Empty members, empty slots, long null runs and changed values all survive a round trip.
TEST(GameDataFile, ChangedGraphReadsBackEqual) {
  GameData data;
  data.m_PlayerData->PlayerCoins = -7;
  data.m_CharacterData = nullptr;
  data.CurrentEpisode = 3;
  data.CurrentLevel = 2147483647;
  data.m_WeaponData->CurrentRangedWeapon = 4;
  (*data.m_WeaponData->m_Weapons)[0]->Weapon = std::nullopt;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[2] = nullptr;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[3]->Name = nullptr;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[4]->Name = ShareString("Axe \xC3\xA9");
  auto big = std::make_shared<EpisodeData>(300, false);
  (*big->m_LevelData)[299] = std::make_shared<LevelData>(nullptr, true);
  data.m_EpisodeData->push_back(nullptr);
  data.m_EpisodeData->push_back(big);
  data.m_EpisodeData->push_back(std::make_shared<EpisodeData>(BlankRecord{}));

  const auto back = DecodeOk(EncodeOk(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  EXPECT_FALSE(*back == GameData());

  const auto blank = DecodeOk(EncodeOk(GameData(BlankRecord{})));
  ASSERT_TRUE(blank);
  EXPECT_EQ(*blank, GameData(BlankRecord{}));
}

// Two slots holding one record are two objects in the file: the format has no shared records.
TEST(GameDataFile, SharedRecordIsWrittenAsTwoObjects) {
  GameData data;
  (*data.m_EpisodeData->front()->m_LevelData)[1] = (*data.m_EpisodeData->front()->m_LevelData)[0];
  const auto back = DecodeOk(EncodeOk(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  const auto& levels = *back->m_EpisodeData->front()->m_LevelData;
  EXPECT_NE(levels[0], levels[1]);
  EXPECT_EQ(levels[0]->LevelSceneName, levels[1]->LevelSceneName) << "the string stays shared";
}

TEST(GameDataFile, ArrayTooLongForTheFileIsNotWritten) {
  GameData data;
  data.m_EpisodeData->front()->m_LevelData->resize(kMaxRecordSlots + 1);
  EXPECT_FALSE(GameDataCodec::Encode(data).bytes);
}

TEST(GameDataFile, AnotherRecordAtTheRootIsNoGameData) {
  NrbfBytes b;
  b.header().library(2, "Any").u8(5).i32(1).str("PlayerData").i32(1).str("PlayerCoins");
  b.u8(0).u8(8).i32(2).i32(50).end();
  const GameDataCodec::DecodeResult r = GameDataCodec::Decode(b.bytes);
  EXPECT_EQ(r.status, GameDataCodec::DecodeStatus::NotGameData) << r.error;
  EXPECT_FALSE(r.data);
}

TEST(GameDataRecords, ConstructorsCheckSlotCounts) {
  LogCapture log;
  EXPECT_EQ(EpisodeData(-1, true).m_LevelData->size(), 0u);
  EXPECT_EQ(WeaponCategoriesData(3).Weapon->size(), 3u);
  EXPECT_EQ(WeaponCategoriesData(kMaxRecordSlots + 1).Weapon->size(),
            static_cast<std::size_t>(kMaxRecordSlots));
  EXPECT_EQ(log.Count("slots asked"), 2u);
}

}  // namespace
