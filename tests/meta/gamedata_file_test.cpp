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
  data.m_CharacterData = std::nullopt;
  data.CurrentEpisode = 3;
  data.CurrentLevel = 2147483647;
  data.m_WeaponData->CurrentRangedWeapon = 4;
  (*data.m_WeaponData->m_Weapons)[0]->Weapon = std::nullopt;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[2] = std::nullopt;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[3]->Name = nullptr;
  (*(*data.m_WeaponData->m_Weapons)[1]->Weapon)[4]->Name = ShareString("Axe \xC3\xA9");
  EpisodeData big(300, false);
  (*big.m_LevelData)[299].emplace(nullptr, true);
  data.m_EpisodeData->emplace_back();
  data.m_EpisodeData->emplace_back(big);
  data.m_EpisodeData->emplace_back(EpisodeData(BlankRecord{}));

  const auto back = DecodeOk(EncodeOk(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  EXPECT_FALSE(*back == GameData());

  const auto blank = DecodeOk(EncodeOk(GameData(BlankRecord{})));
  ASSERT_TRUE(blank);
  EXPECT_EQ(*blank, GameData(BlankRecord{}));
}

// Records are values: a copy is its own object in the file, but it keeps the string it shares.
TEST(GameDataFile, CopiedRecordKeepsItsStringShared) {
  GameData data;
  (*data.m_EpisodeData->front()->m_LevelData)[1] = (*data.m_EpisodeData->front()->m_LevelData)[0];
  const auto back = DecodeOk(EncodeOk(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  const auto& levels = *back->m_EpisodeData->front()->m_LevelData;
  EXPECT_EQ(levels[0]->LevelSceneName, levels[1]->LevelSceneName) << "the string stays shared";
}

// What follows the message end is not part of it, as the standard reader has it.
TEST(GameDataFile, BytesAfterTheMessageEndAreIgnored) {
  struct Case {
    const char* name;
    std::string tail;
  };
  const Case cases[] = {
      {"one byte", std::string(1, '\0')},
      {"many bytes", std::string(4096, '\xff')},
      {"a second message", Fixture()},
  };
  for (const Case& c : cases) {
    const auto data = DecodeOk(Fixture() + c.tail);
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(*data, GameData()) << c.name;
  }
}

// One episode of two level slots, the second empty, and a second episode with no levels. Ids:
// root 1, library 2, the episode array 3, the episodes 4 and 5, the level array 6, the level 7.
GameData TwoEpisodes() {
  GameData data(BlankRecord{});
  EpisodeData first(2, true);
  (*first.m_LevelData)[0].emplace(ShareString("Level1"), true);
  data.m_EpisodeData.emplace();
  data.m_EpisodeData->push_back(first);
  data.m_EpisodeData->emplace_back(EpisodeData(BlankRecord{}));
  return data;
}

// An object referenced from two places is read into both, as the standard serializer writes a
// shared object; written again, it becomes two objects that read back the same.
TEST(GameDataFile, ObjectReferencedTwiceIsReadIntoBothPlaces) {
  struct Case {
    const char* name;
    NrbfBytes from, to;
    void (*check)(const GameData&);
  };
  const Case cases[] = {
      {"a level in two slots", NrbfBytes().reference(7).u8(10),
       NrbfBytes().reference(7).reference(7),
       [](const GameData& data) {
         const auto& levels = *data.m_EpisodeData->front()->m_LevelData;
         ASSERT_TRUE(levels[0] && levels[1]);
         EXPECT_EQ(*levels[1], *levels[0]);
         EXPECT_EQ(*levels[1]->LevelSceneName, "Level1");
         EXPECT_EQ(levels[1]->LevelSceneName, levels[0]->LevelSceneName);
       }},
      {"a level array in two episodes", NrbfBytes().u8(1).i32(5).i32(4).i32(0).u8(0).u8(10),
       NrbfBytes().u8(1).i32(5).i32(4).i32(0).u8(0).reference(6),
       [](const GameData& data) {
         const auto& episodes = *data.m_EpisodeData;
         ASSERT_TRUE(episodes[1] && episodes[1]->m_LevelData);
         EXPECT_EQ(episodes[1]->m_LevelData, episodes[0]->m_LevelData);
         EXPECT_EQ(episodes[1]->EpisodeTotalLevel, 0) << "only the array is shared";
       }},
  };
  const std::string written = EncodeOk(TwoEpisodes());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shared = ReplaceOnce(written, c.from, c.to);
    ASSERT_FALSE(shared.empty());
    const auto data = DecodeOk(shared);
    ASSERT_TRUE(data);
    c.check(*data);

    const std::string again = EncodeOk(*data);
    EXPECT_GT(again.size(), shared.size()) << "the shared object is written out twice";
    const auto back = DecodeOk(again);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *data);
    EXPECT_EQ(EncodeOk(*back), again);
  }
}

// Read into every place that refers to it, a shared array counts once per place against the
// limit of slots in all, so a small file cannot make a huge graph.
TEST(GameDataFile, SharedArraysPastTheSlotLimitAreRefused) {
  GameData data(BlankRecord{});
  data.m_EpisodeData.emplace(17);
  (*data.m_EpisodeData)[0].emplace(kMaxRecordSlots, false);
  // The episode array 3 holds episode 4, then a run of 16 empty slots: all 17 become episode 4.
  NrbfBytes seventeen;
  for (int i = 0; i < 17; ++i) seventeen.reference(4);
  const std::string shared =
      ReplaceOnce(EncodeOk(data), NrbfBytes().reference(4).u8(13).u8(16), seventeen);
  ASSERT_FALSE(shared.empty());
  const GameDataCodec::DecodeResult r = GameDataCodec::Decode(shared);
  EXPECT_EQ(r.status, GameDataCodec::DecodeStatus::Corrupt);
  EXPECT_FALSE(r.data);
  EXPECT_NE(r.error.find("array slots in all"), std::string::npos) << r.error;
}

// A codec kept from call to call answers every input as a new one does, whatever came before.
TEST(GameDataCodecReuse, AnswersAsAFreshCodec) {
  GameData changed;
  changed.m_PlayerData->PlayerCoins = 7;
  changed.m_EpisodeData->emplace_back(EpisodeData(300, true));
  const std::string inputs[] = {
      Fixture(),
      "not a message",
      EncodeOk(changed),
      Fixture().substr(0, 700),
      EncodeOk(GameData(BlankRecord{})),
      Fixture() + "tail",
      EncodeOk(TwoEpisodes()),
  };
  GameDataCodec::Codec kept;
  std::string bytes;
  // Two graphs whose only strings are the one name their weapons share, under different ids:
  // nothing of the first message may leak into the second.
  GameData weaponsOnly;
  weaponsOnly.m_EpisodeData = std::nullopt;
  GameData fewerIds = weaponsOnly;
  fewerIds.m_CharacterData = std::nullopt;
  for (const GameData* data : {&fewerIds, &weaponsOnly}) {
    ASSERT_TRUE(kept.Encode(*data, bytes));
    EXPECT_EQ(bytes, EncodeOk(*data));
  }
  for (const std::string& input : inputs) {
    const GameDataCodec::DecodeResult fresh = GameDataCodec::Decode(input);
    const GameDataCodec::DecodeResult reused = kept.Decode(input);
    EXPECT_EQ(reused.status, fresh.status);
    EXPECT_EQ(reused.error, fresh.error);
    ASSERT_EQ(!reused.data, !fresh.data);
    if (!fresh.data) continue;
    EXPECT_EQ(*reused.data, *fresh.data);
    ASSERT_TRUE(kept.Encode(*reused.data, bytes));
    EXPECT_EQ(bytes, EncodeOk(*fresh.data));
  }
}

struct Input {
  const char* name;
  std::string bytes;
};

// Files a writer makes are read straight into the records; shared records, odd spellings and
// refused files go through the full reader's tables. Either way the answer must be the one the
// tables give.
TEST(GameDataDecodePaths, AnswerAsTheFullReader) {
  const std::string twoEpisodes = EncodeOk(TwoEpisodes());
  GameData changed;
  changed.m_PlayerData->PlayerCoins = 7;
  changed.m_EpisodeData->emplace_back(EpisodeData(300, true));
  const Input inputs[] = {
      {"the reference file", Fixture()},
      {"our own writing", EncodeOk(GameData())},
      {"a changed graph", EncodeOk(changed)},
      {"empty members", EncodeOk(GameData(BlankRecord{}))},
      {"bytes after the end", Fixture() + "tail"},
      {"a level in two slots", ReplaceOnce(twoEpisodes, NrbfBytes().reference(7).u8(10),
                                           NrbfBytes().reference(7).reference(7))},
      {"a level array in two episodes",
       ReplaceOnce(twoEpisodes, NrbfBytes().u8(1).i32(5).i32(4).i32(0).u8(0).u8(10),
                   NrbfBytes().u8(1).i32(5).i32(4).i32(0).u8(0).reference(6))},
      {"the member count spelled differently",
       ReplaceOnce(Fixture(), NrbfBytes().str("PlayerData").i32(1),
                   NrbfBytes().str("PlayerData").i32(2))},
      {"a reference to another class", ReplaceOnce(Fixture(), NrbfBytes().reference(3).reference(4),
                                                   NrbfBytes().reference(4).reference(4))},
      {"an object no one refers to",
       Fixture().substr(0, 1461) + NrbfBytes().u8(1).i32(60).i32(3).i32(5).end().bytes},
      {"cut short", Fixture().substr(0, 700)},
      {"another record at the root", NrbfBytes()
                                         .header()
                                         .library(2, "Any")
                                         .u8(5)
                                         .i32(1)
                                         .str("PlayerData")
                                         .i32(1)
                                         .str("PlayerCoins")
                                         .u8(0)
                                         .u8(8)
                                         .i32(2)
                                         .i32(50)
                                         .end()
                                         .bytes},
  };
  GameDataCodec::Codec codec;
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    ASSERT_FALSE(input.bytes.empty());
    const GameDataCodec::DecodeResult direct = codec.Decode(input.bytes);
    const GameDataCodec::DecodeResult tables = codec.DecodeThroughTables(input.bytes);
    EXPECT_EQ(direct.status, tables.status);
    EXPECT_EQ(direct.error, tables.error);
    ASSERT_EQ(!direct.data, !tables.data);
    if (!tables.data) continue;
    EXPECT_EQ(*direct.data, *tables.data);
    EXPECT_EQ(EncodeOk(*direct.data), EncodeOk(*tables.data));
  }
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
