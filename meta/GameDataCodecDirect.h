#pragma once
// Reads a game-data message straight from its bytes into the records, in one pass.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/GameData.h"
#include "platform/serialization/nrbf_id_table.h"
#include "platform/serialization/nrbf_scanner.h"

namespace GameDataCodec {

// Takes the form every writer of the file gives it: each record referred to once, before it
// comes, and a string referred to after it comes. Such a message needs no tables of its own:
// a reference says where its record goes, and the record is built there when it arrives. The
// scanner makes every check of a full read on the way; what this form adds (each reference met
// by a record of its class, every record but the root referred to) is checked here. Anything
// else (a shared record, a refused message, another root) gets null, and the full reader, which
// also says what is wrong, decides. Keeps its tables from one message to the next.
class DirectDecoder {
 public:
  std::shared_ptr<GameData> Decode(std::string_view bytes);

 private:
  using Kind = Nrbf::Scanner::Kind;
  // Where the record a reference names is to be built.
  struct Pending {
    Kind kind = Kind::Object;  // Object or Array
    std::uint32_t classIndex = 0;
    void* at = nullptr;  // an optional of the class's record, or its record array; null once met
  };

  bool Expect(std::int32_t id, Kind kind, std::size_t classIndex, void* at);
  bool Build(const Nrbf::Scanner::Record& record);
  void ShareStrings();

  // The members of each record type, in file order.
  bool Fill(GameData& r);
  bool Fill(PlayerData& r);
  bool Fill(CharacterData& r);
  bool Fill(WeaponData& r);
  bool Fill(WeaponCategoriesData& r);
  bool Fill(WeaponSelectionData& r);
  bool Fill(EpisodeData& r);
  bool Fill(LevelData& r);
  template <class T>
  bool FillSlots(RecordArray<T>& out, const Nrbf::Scanner::Record& record);

  template <class T>
  bool Member(std::size_t cls, std::size_t member, std::optional<T>& out);
  template <class T>
  bool Member(std::size_t cls, std::size_t member, RecordArray<T>& out);
  bool Text(RecordString& out);

  Nrbf::Scanner m_scan;
  Nrbf::IdTable<Pending> m_pending;
  std::size_t m_open = 0;                 // references no record has met yet
  std::vector<std::string_view> m_texts;  // by string index, into the bytes
  std::vector<std::pair<RecordString*, std::size_t>> m_textUses;  // member, string index
};

}  // namespace GameDataCodec
