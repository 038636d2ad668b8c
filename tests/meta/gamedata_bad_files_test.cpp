/*
 * Damages the reference game-data file in one chosen spot at a time and checks that decoding
 * refuses each result for the expected reason. The table pairs a function that builds the bytes
 * with a fragment of the error text, and one parameterised test runs every row. Two plain tests
 * add wider input: shortened copies of the fixture, then files kept from fuzzing. The patches
 * spell out ids and counts from the fixture, so they hold only while its layout stays the same.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "meta/GameDataCodec.h"
#include "support/gamedata_bytes.h"

namespace {

std::string Fixture() {
  return ReadFixture("gamedata/default.Data");
}

// The fixture with one spelled-out pattern changed.
std::string Patched(const NrbfBytes& from, const NrbfBytes& to) {
  return ReplaceOnce(Fixture(), from, to);
}

// Parts of the fixture the cases change.
NrbfBytes WeaponString() {
  return NrbfBytes().u8(6).i32(44).str("Weapon");
}
NrbfBytes FirstWeaponSlot() {
  return NrbfBytes().u8(4).str("WeaponSelectionData").i32(2).reference(24);
}
// The last two numbers are the rank and the length. The fixture has length 5, so
// FirstWeaponArray(5) is the pattern to find and any other length gives the damaged form.
NrbfBytes FirstWeaponArray(std::int32_t length) {
  return NrbfBytes().u8(7).i32(12).u8(0).i32(1).i32(length);
}

struct BadFile {
  const char* name;
  // Called inside the test rather than while the static table is built, so no fixture is read
  // before main starts.
  std::function<std::string()> bytes;
  const char* error;  // a fragment of the reason given
};

// Cases that cut at 1461 drop just the last byte of the 1462-byte fixture, its message end, so
// that another record can take that place. Where the added record is itself well formed, end()
// closes the message again.
const BadFile kBadFiles[] = {
    {"empty", [] { return std::string(); }, "ends inside a record"},
    {"wrong record at the start", [] { return "\x01" + Fixture().substr(1); }, "stream header"},
    {"wrong version",
     [] { return Patched(NrbfBytes().i32(-1).i32(1).i32(0), NrbfBytes().i32(-1).i32(2).i32(0)); },
     "version"},
    {"root id of no object",
     [] { return Patched(NrbfBytes().u8(0).i32(1).i32(-1), NrbfBytes().u8(0).i32(99).i32(-1)); },
     "root id 99"},
    {"unknown record kind", [] { return Fixture().substr(0, 1461) + "\x30"; },
     "unexpected record type 48"},
    {"unknown class",
     [] {
       // The id 3 in front selects the record that defines the class. The bare name also stands in
       // the root's member types, which a later case changes.
       return Patched(NrbfBytes().i32(3).str("PlayerData"), NrbfBytes().i32(3).str("PlayerDatX"));
     },
     "unknown class \"PlayerDatX\""},
    {"member name",
     [] { return Patched(NrbfBytes().str("PlayerCoins"), NrbfBytes().str("PlayerCoinz")); },
     "has a member \"PlayerCoinz\""},
    {"member count",
     [] {
       return Patched(NrbfBytes().str("PlayerData").i32(1), NrbfBytes().str("PlayerData").i32(2));
     },
     "has 2 members instead of 1"},
    {"negative member count",
     [] {
       return Patched(NrbfBytes().str("PlayerData").i32(1), NrbfBytes().str("PlayerData").i32(-1));
     },
     "has -1 members"},
    {"member binary type",
     [] {
       return Patched(NrbfBytes().str("PlayerCoins").u8(0), NrbfBytes().str("PlayerCoins").u8(1));
     },
     "wrong type"},
    {"member primitive type",
     [] {
       return Patched(NrbfBytes().str("PlayerCoins").u8(0).u8(8),
                      NrbfBytes().str("PlayerCoins").u8(0).u8(9));
     },
     "wrong primitive type"},
    {"member class",
     [] {
       return Patched(NrbfBytes().u8(4).str("PlayerData").i32(2),
                      NrbfBytes().u8(4).str("PlayerDatX").i32(2));
     },
     "has the class \"PlayerDatX\""},
    {"member of an unknown library",
     [] {
       return Patched(NrbfBytes().u8(4).str("PlayerData").i32(2),
                      NrbfBytes().u8(4).str("PlayerData").i32(7));
     },
     "no library"},
    {"class-with-id pointing at an array",
     [] { return Patched(NrbfBytes().u8(1).i32(10).i32(9), NrbfBytes().u8(1).i32(10).i32(7)); },
     "metadata id 7 is not a class record"},
    {"class-with-id pointing at a later object",
     [] { return Patched(NrbfBytes().u8(1).i32(10).i32(9), NrbfBytes().u8(1).i32(10).i32(15)); },
     "metadata id 15 is not a class record"},
    {"reference to a missing id",
     [] { return Patched(NrbfBytes().i32(0).reference(6), NrbfBytes().i32(0).reference(99)); },
     "id 99 has no object"},
    {"id defined twice",
     [] {
       return Patched(NrbfBytes().u8(5).i32(4).str("CharacterData"),
                      NrbfBytes().u8(5).i32(3).str("CharacterData"));
     },
     "id 3 is defined twice"},
    {"reference to another class",
     [] {
       // The root refers to PlayerData 3 and then CharacterData 4. With 4 in both places the
       // target exists and is an object, so only comparing its class with the one the member
       // declares finds the mistake.
       return Patched(NrbfBytes().reference(3).reference(4), NrbfBytes().reference(4).reference(4));
     },
     "another class"},
    {"reference to an array where an object belongs",
     [] {
       return Patched(NrbfBytes().reference(3).reference(4), NrbfBytes().reference(6).reference(4));
     },
     "wrong kind"},
    {"string member referring to an object",
     [] {
       return Patched(NrbfBytes().u8(1).i32(25).i32(24).reference(44),
                      NrbfBytes().u8(1).i32(25).i32(24).reference(3));
     },
     "wrong kind"},
    {"string length past the end",
     [] { return Patched(WeaponString(), NrbfBytes().u8(6).i32(44).raw("\xff\x01Weapon")); },
     "runs past the end"},
    {"string length prefix over 5 bytes",
     [] {
       // A length is stored seven bits to a byte, the high bit meaning that more follow. A 32-bit
       // value needs at most five bytes, and here the fifth still asks for a sixth.
       return Patched(WeaponString(),
                      NrbfBytes().u8(6).i32(44).raw(std::string("\x80\x80\x80\x80\x80\x01", 6)));
     },
     "over 5 bytes"},
    {"negative string length",
     [] {
       // Four groups of seven set bits and 0x0F shifted by 28 give 0xFFFFFFFF, which is -1 as a
       // signed 32-bit number.
       return Patched(WeaponString(),
                      NrbfBytes().u8(6).i32(44).raw(std::string("\xff\xff\xff\xff\x0f", 5)));
     },
     "negative string length"},
    {"negative null count",
     [] {
       return Patched(FirstWeaponSlot(),
                      NrbfBytes().u8(4).str("WeaponSelectionData").i32(2).u8(14).i32(-1));
     },
     "null run of -1"},
    {"zero null count",
     [] {
       return Patched(FirstWeaponSlot(),
                      NrbfBytes().u8(4).str("WeaponSelectionData").i32(2).u8(13).u8(0));
     },
     "null run of 0"},
    {"null run longer than the slots left",
     [] {
       // The array has five slots and this run comes first, so none is filled yet: a run of 6 is
       // one more than the 5 left.
       return Patched(FirstWeaponSlot(),
                      NrbfBytes().u8(4).str("WeaponSelectionData").i32(2).u8(13).u8(6));
     },
     "only 5 left"},
    {"negative array length", [] { return Patched(FirstWeaponArray(5), FirstWeaponArray(-1)); },
     "negative array length"},
    {"array length of 2^31 - 1",
     [] { return Patched(FirstWeaponArray(5), FirstWeaponArray(2147483647)); }, "over the limit"},
    {"array length of 2^31 - 1 in one null run",
     [] {
       // The length and the null run are raised together, so the run exactly covers the claimed
       // array and comparing it with the slots left cannot refuse it. The limit on the length has
       // to.
       std::string b = Patched(FirstWeaponArray(5), FirstWeaponArray(2147483647));
       return ReplaceOnce(
           b, FirstWeaponSlot(),
           NrbfBytes().u8(4).str("WeaponSelectionData").i32(2).u8(14).i32(2147483647));
     },
     "over the limit"},
    {"array of rank 2",
     [] {
       return Patched(NrbfBytes().u8(7).i32(12).u8(0).i32(1),
                      NrbfBytes().u8(7).i32(12).u8(0).i32(2));
     },
     "rank 2"},
    {"null run as a member",
     [] {
       return Patched(NrbfBytes().i32(9).reference(13), NrbfBytes().i32(9).u8(13).u8(2).i32(0));
     },
     "unexpected record type 13 for the member"},
    {"null run between objects",
     [] { return Fixture().substr(0, 1461) + NrbfBytes().u8(14).i32(2).end().bytes; },
     "unexpected record type 14 between objects"},
    {"string between objects",
     [] { return Fixture().substr(0, 1461) + NrbfBytes().u8(6).i32(50).str("x").end().bytes; },
     "unexpected record type 6 between objects"},
    {"Boolean byte 2",
     [] { return Patched(NrbfBytes().str("Level1").u8(1), NrbfBytes().str("Level1").u8(2)); },
     "Boolean byte 2"},
    {"no message end", [] { return Fixture().substr(0, 1461); }, "no message end"},
    {"object no one refers to",
     [] { return Fixture().substr(0, 1461) + NrbfBytes().u8(1).i32(60).i32(3).i32(5).end().bytes; },
     "do not hang from the root"},
};

class GameDataBadFile : public ::testing::TestWithParam<BadFile> {};

// Checking the status alone would let a row pass whose patch broke something else; the fragment
// ties each refusal to the intended check.
TEST_P(GameDataBadFile, IsRefusedForItsReason) {
  const BadFile& c = GetParam();
  const GameDataCodec::DecodeResult r = GameDataCodec::Decode(c.bytes());
  EXPECT_EQ(r.status, GameDataCodec::DecodeStatus::Corrupt);
  EXPECT_FALSE(r.data);
  EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Table, GameDataBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, so two rows may not differ in punctuation
                           // alone. The row "array length of 2^31 - 1" becomes
                           // array_length_of_2_31___1.
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Every prefix of the fixture ends at or inside a record.
TEST(GameDataBadFiles, EveryTruncationIsRefused) {
  const std::string full = Fixture();
  // An empty string would skip the loop and let the test pass without decoding anything.
  ASSERT_FALSE(full.empty());
  for (std::size_t length = 0; length < full.size(); ++length) {
    const GameDataCodec::DecodeResult r = GameDataCodec::Decode(full.substr(0, length));
    EXPECT_EQ(r.status, GameDataCodec::DecodeStatus::Corrupt) << "length " << length;
  }
}

// Inputs the fuzzer once crashed on; each must now be refused or read back cleanly.
TEST(GameDataBadFiles, FoundByTheFuzzerAreHandled) {
  const std::filesystem::path folder = std::filesystem::path(QV_FIXTURES) / "gamedata" / "bad";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no inputs kept";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFixture("gamedata/bad/" + entry.path().filename().string());
    const GameDataCodec::DecodeResult r = GameDataCodec::Decode(bytes);
    // A refusal of any kind is acceptable here, as the point is that decoding returns at all.
    if (r.status != GameDataCodec::DecodeStatus::Decoded) continue;
    ASSERT_TRUE(r.data) << entry.path();
    const Nrbf::WriteResult w = GameDataCodec::Encode(*r.data);
    ASSERT_TRUE(w.bytes) << entry.path() << ": " << w.error;
    const GameDataCodec::DecodeResult back = GameDataCodec::Decode(*w.bytes);
    ASSERT_TRUE(back.data) << entry.path() << ": " << back.error;
    // Values are compared and not bytes, because an accepted file may spell the same graph
    // differently, for instance with one object referenced twice, which encoding writes out as
    // two.
    EXPECT_EQ(*back.data, *r.data) << entry.path();
  }
}

}  // namespace
