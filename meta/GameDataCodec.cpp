/*
 * Turns a GameData graph into a binary message and back. Encoding walks the graph through a queue:
 * writing a record hands out ids for its children and queues them to be written later. Decoding
 * tries the direct decoder first; when that gives no graph, the reader checks the bytes against
 * the schema and fills tables, from which Decoder builds the records. A Codec reuses one Scratch
 * for all its calls, so two calls must not run on it at the same time, while the free functions
 * make a new Codec each time.
 */
#include "meta/GameDataCodec.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "meta/GameDataCodecClasses.h"
#include "meta/GameDataCodecDirect.h"
#include "platform/serialization/nrbf_reader.h"

namespace GameDataCodec {
namespace {

using Nrbf::Cell;
using Nrbf::MemberKind;

// Decoder::Records clamps lengths to kMaxRecordSlots. Were the reader's limit higher, longer
// arrays would be cut short without an error.
static_assert(Nrbf::kMaxArrayLength == kMaxRecordSlots);

// Order matters here. The classes must stand in the order of the constants such as kGameData, and
// the members in the order in which Write emits them and Decoder reads them by position:
// CurrentLevel, the fifth member of GameData, is m[4].
Nrbf::Schema MakeSchema() {
  return Nrbf::Schema({
      {"GameData",
       {{"m_PlayerData", MemberKind::Object, "PlayerData"},
        {"m_CharacterData", MemberKind::Object, "CharacterData"},
        {"m_WeaponData", MemberKind::Object, "WeaponData"},
        {"CurrentEpisode", MemberKind::Int32, ""},
        {"CurrentLevel", MemberKind::Int32, ""},
        {"m_EpisodeData", MemberKind::Array, "EpisodeData"}}},
      {"PlayerData", {{"PlayerCoins", MemberKind::Int32, ""}}},
      {"CharacterData", {{"CurrentCharacter", MemberKind::Int32, ""}}},
      {"WeaponData",
       {{"CurrentLightWeapon", MemberKind::Int32, ""},
        {"CurrentHeavyWeapon", MemberKind::Int32, ""},
        {"CurrentRangedWeapon", MemberKind::Int32, ""},
        {"m_Weapons", MemberKind::Array, "WeaponCategoriesData"}}},
      {"WeaponCategoriesData", {{"Weapon", MemberKind::Array, "WeaponSelectionData"}}},
      {"WeaponSelectionData",
       {{"Name", MemberKind::String, ""}, {"unlock", MemberKind::Boolean, ""}}},
      {"EpisodeData",
       {{"EpisodeTotalLevel", MemberKind::Int32, ""},
        {"Unlock", MemberKind::Boolean, ""},
        {"m_LevelData", MemberKind::Array, "LevelData"}}},
      {"LevelData",
       {{"LevelSceneName", MemberKind::String, ""}, {"Unlock", MemberKind::Boolean, ""}}},
  });
}

template <class T>
using Slots = std::vector<std::optional<T>>;

}  // namespace

// A record or array the encoder has given an id and still has to write.
struct Queued {
  template <class Record>
  Queued(std::int32_t id, const Record* record) : id(id), record(record) {}
  std::int32_t id;
  // These point into the caller's graph and own nothing, so the graph must stay alive and
  // unchanged while the encoder runs.
  std::variant<const GameData*, const PlayerData*, const CharacterData*, const WeaponData*,
               const WeaponCategoriesData*, const WeaponSelectionData*, const EpisodeData*,
               const LevelData*, const Slots<WeaponCategoriesData>*,
               const Slots<WeaponSelectionData>*, const Slots<EpisodeData>*,
               const Slots<LevelData>*>
      record;
};

struct Codec::Scratch {
  DirectDecoder direct;
  Nrbf::Reader reader;
  Nrbf::MessageWriter writer;
  std::vector<Queued> queue;
};

namespace {

// ---- GameData -> message, breadth first in the order references hand out ids.

class Encoder {
 public:
  Encoder(Nrbf::MessageWriter& writer, std::vector<Queued>& queue)
      : m_writer(writer), m_queue(queue) {}

  bool Run(const GameData& data, std::string& out, std::string_view library) {
    m_queue.clear();
    m_writer.Begin(out, Schema(), library);
    m_queue.emplace_back(Nrbf::kRootId, &data);
    // Writing an item appends its children to m_queue, which may move the storage. The loop
    // therefore goes by index, and Write receives the id by value and a reference into the graph,
    // not into the queue.
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
      if (!WriteQueued(m_queue[head])) break;
    }
    // A failed write only ends the loop; the result comes from End, so the writer itself has to
    // remember the failure.
    return m_writer.End();
  }

 private:
  // A chain of tests rather than std::visit, so that the writes are inlined here instead of
  // called through a table.
  template <std::size_t N = 0>
  bool WriteQueued(const Queued& item) {
    // A PlayerData pointer has index 1, so it fails the test at N = 0 and is written at N = 1. The
    // last alternative needs no test, since all the others have been ruled out by then.
    if constexpr (N + 1 < std::variant_size_v<decltype(item.record)>) {
      if (item.record.index() != N) return WriteQueued<N + 1>(item);
    }
    return Write(item.id, **std::get_if<N>(&item.record));
  }

  // A record member or an array member: a reference now, the object later.
  template <class T>
  void Member(const std::optional<T>& value) {
    // Arrays come through here too, with T as the slot vector. An absent array is written as null,
    // while an empty one still gets an id and an object of its own.
    if (value)
      m_queue.emplace_back(m_writer.Reference(), &*value);
    else
      m_writer.Null();
  }
  bool Text(const RecordString& text) {
    // A count of 1 means that no other record holds this string. Strings made by Decoder share one
    // block and one count, so the flag can be false even for a string used once.
    if (text) return m_writer.String(*text, text.use_count() == 1);
    m_writer.Null();
    return true;
  }

  // Values go out without their names, so the calls in each Write must follow the member order in
  // MakeSchema.
  bool Write(std::int32_t id, const GameData& r) {
    m_writer.Object(id, kGameData);
    Member(r.m_PlayerData);
    Member(r.m_CharacterData);
    Member(r.m_WeaponData);
    m_writer.Int32(r.CurrentEpisode);
    m_writer.Int32(r.CurrentLevel);
    Member(r.m_EpisodeData);
    return true;
  }
  bool Write(std::int32_t id, const PlayerData& r) {
    m_writer.Object(id, kPlayerData);
    m_writer.Int32(r.PlayerCoins);
    return true;
  }
  bool Write(std::int32_t id, const CharacterData& r) {
    m_writer.Object(id, kCharacterData);
    m_writer.Int32(r.CurrentCharacter);
    return true;
  }
  bool Write(std::int32_t id, const WeaponData& r) {
    m_writer.Object(id, kWeaponData);
    m_writer.Int32(r.CurrentLightWeapon);
    m_writer.Int32(r.CurrentHeavyWeapon);
    m_writer.Int32(r.CurrentRangedWeapon);
    Member(r.m_Weapons);
    return true;
  }
  bool Write(std::int32_t id, const WeaponCategoriesData& r) {
    m_writer.Object(id, kWeaponCategoriesData);
    Member(r.Weapon);
    return true;
  }
  bool Write(std::int32_t id, const WeaponSelectionData& r) {
    m_writer.Object(id, kWeaponSelectionData);
    if (!Text(r.Name)) return false;
    m_writer.Bool(r.unlock);
    return true;
  }
  bool Write(std::int32_t id, const EpisodeData& r) {
    m_writer.Object(id, kEpisodeData);
    // Written as stored, even where it differs from the number of slots in m_LevelData.
    m_writer.Int32(r.EpisodeTotalLevel);
    m_writer.Bool(r.Unlock);
    Member(r.m_LevelData);
    return true;
  }
  bool Write(std::int32_t id, const LevelData& r) {
    m_writer.Object(id, kLevelData);
    if (!Text(r.LevelSceneName)) return false;
    m_writer.Bool(r.Unlock);
    return true;
  }
  template <class T>
  bool Write(std::int32_t id, const Slots<T>& slots) {
    if (!m_writer.Array(id, kClassOf<T>, slots.size())) return false;
    // Empty slots are gathered into runs. For a, empty, empty, b, empty the calls are Nulls(0), a
    // reference, Nulls(2), a reference and, after the loop, Nulls(1).
    std::int64_t nulls = 0;
    for (const std::optional<T>& slot : slots) {
      if (!slot) {
        ++nulls;
        continue;
      }
      m_writer.Nulls(nulls);
      nulls = 0;
      m_queue.emplace_back(m_writer.Reference(), &*slot);
    }
    m_writer.Nulls(nulls);
    return true;
  }

  Nrbf::MessageWriter& m_writer;
  std::vector<Queued>& m_queue;
};

// ---- message -> GameData. The reader has checked every class and member against the schema;
// the class checks here only keep a mistake from turning into a crash. Each record type sits at
// one depth below the root, so the calls nest at most as deep as the schema.

class Decoder {
 public:
  Decoder(const Nrbf::Message& message, const Nrbf::Schema& schema)
      : m_message(message), m_schema(schema) {}

  std::shared_ptr<GameData> Root() {
    // Must come before any member is read, because Text points into the block made here.
    ShareStrings();
    // A blank record leaves its optional members empty, so what is null in the file stays null
    // instead of taking default data.
    auto data = std::make_shared<GameData>(BlankRecord{});
    const std::span<const Cell> m = Members(m_message.objects[m_message.root], kGameData);
    if (m.empty()) return Refuse("the root does not hold a GameData");
    Member(m[0], data->m_PlayerData);
    Member(m[1], data->m_CharacterData);
    Member(m[2], data->m_WeaponData);
    data->CurrentEpisode = Int(m[3]);
    data->CurrentLevel = Int(m[4]);
    Records(m[5], data->m_EpisodeData);
    // Records returns nothing, so a refusal deep in the graph shows only here. The partly built
    // graph is then dropped as a whole.
    if (!m_error.empty()) return nullptr;
    return data;
  }

  const std::string& error() const { return m_error; }

 private:
  std::nullptr_t Refuse(std::string why) {
    // The first reason is kept; later ones would only hide it.
    if (m_error.empty()) m_error = std::move(why);
    return nullptr;
  }

  // Every string of the message in one block: one allocation for them all, and a string the file
  // refers to twice is one object in memory too.
  void ShareStrings() {
    if (m_message.strings.empty()) return;
    m_strings = std::make_shared<std::string[]>(m_message.strings.size());
    for (std::size_t i = 0; i < m_message.strings.size(); ++i)
      m_strings[i].assign(m_message.strings[i]);
  }
  RecordString Text(const Cell& cell) const {
    if (cell.kind != Cell::Kind::String) return nullptr;
    // Points at one string but shares ownership of the whole block, which therefore lives as long
    // as any record still holds one of its strings.
    return RecordString(m_strings, &m_strings[cell.index]);
  }
  static int Int(const Cell& cell) { return cell.kind == Cell::Kind::Int32 ? cell.number : 0; }
  static bool Bool(const Cell& cell) { return cell.kind == Cell::Kind::Boolean && cell.number; }

  // The members of `object`; empty when it is not of class `cls`.
  std::span<const Cell> Members(const Nrbf::ObjectEntry& object, std::size_t cls) const {
    // The count check is what lets Root and the Build functions index m without tests of their
    // own. Each class in the schema has at least one member, so an empty span can only mean a
    // mismatch.
    if (object.classIndex != cls || object.cellCount != m_schema.MemberKinds(cls).size()) return {};
    return m_message.Members(object);
  }

  template <class T>
  void Member(const Cell& cell, std::optional<T>& out) {
    // A null cell, or one of another kind, leaves `out` empty.
    if (cell.kind == Cell::Kind::Object) Element(cell.index, out);
  }
  template <class T>
  void Element(std::size_t object, std::optional<T>& out) {
    const std::span<const Cell> m = Members(m_message.objects[object], kClassOf<T>);
    if (!m.empty()) Build(m, out);
  }

  void Build(std::span<const Cell> m, std::optional<PlayerData>& out) { out.emplace(Int(m[0])); }
  void Build(std::span<const Cell> m, std::optional<CharacterData>& out) { out.emplace(Int(m[0])); }
  void Build(std::span<const Cell> m, std::optional<WeaponData>& out) {
    WeaponData& r = out.emplace(BlankRecord{});
    r.CurrentLightWeapon = Int(m[0]);
    r.CurrentHeavyWeapon = Int(m[1]);
    r.CurrentRangedWeapon = Int(m[2]);
    Records(m[3], r.m_Weapons);
  }
  void Build(std::span<const Cell> m, std::optional<WeaponCategoriesData>& out) {
    Records(m[0], out.emplace(BlankRecord{}).Weapon);
  }
  void Build(std::span<const Cell> m, std::optional<WeaponSelectionData>& out) {
    WeaponSelectionData& r = out.emplace(BlankRecord{});
    r.Name = Text(m[0]);
    r.unlock = Bool(m[1]);
  }
  void Build(std::span<const Cell> m, std::optional<EpisodeData>& out) {
    EpisodeData& r = out.emplace(BlankRecord{});
    r.EpisodeTotalLevel = Int(m[0]);
    r.Unlock = Bool(m[1]);
    Records(m[2], r.m_LevelData);
  }
  void Build(std::span<const Cell> m, std::optional<LevelData>& out) {
    out.emplace(Text(m[0]), Bool(m[1]));
  }

  // An object or array the file refers to from several places is read into each of them, so
  // the slots made are counted against the file's limit: a small file of shared arrays must
  // not make a huge graph.
  template <class T>
  void Records(const Cell& cell, RecordArray<T>& out) {
    // After a refusal the remaining arrays are skipped, so the decoder finishes quickly.
    if (cell.kind != Cell::Kind::Array || !m_error.empty()) return;
    const Nrbf::ArrayEntry& array = m_message.arrays[cell.index];
    if (array.elementClass != kClassOf<T>) return;
    const auto length = static_cast<std::size_t>(std::clamp(array.length, 0, kMaxRecordSlots));
    // Counted before any memory is reserved, and once for each place that refers to the array:
    // 1000 slots reached from three places count as 3000.
    m_slotsMade += static_cast<std::int64_t>(length);
    if (m_slotsMade > Nrbf::kMaxTotalSlots) {
      Refuse("the shared objects make more than " + std::to_string(Nrbf::kMaxTotalSlots) +
             " array slots in all");
      return;
    }
    // Done even for length 0, so an empty array stays distinct from a missing one.
    Slots<T>& slots = out.emplace();
    slots.reserve(length);
    // With length 5, the entries object, 2 nulls, object, 9 nulls bring the size to 1, 3, 4 and 5:
    // a run is cut at the length, and entries after it are ignored.
    for (const Nrbf::SlotEntry& slot : m_message.Slots(array)) {
      if (slots.size() == length) break;
      if (slot.nulls > 0)
        slots.resize(std::min(length, slots.size() + static_cast<std::size_t>(slot.nulls)));
      else
        Element(slot.object, slots.emplace_back());
    }
  }

  const Nrbf::Message& m_message;
  const Nrbf::Schema& m_schema;
  std::shared_ptr<std::string[]> m_strings;
  std::int64_t m_slotsMade = 0;
  std::string m_error;
};

}  // namespace

const Nrbf::Schema& Schema() {
  // Built on first use and then shared by every codec; C++ makes this initialization happen once
  // even when threads race for it.
  static const Nrbf::Schema schema = MakeSchema();
  return schema;
}

Codec::Codec() : m_scratch(std::make_unique<Scratch>()) {}
// Defined here because unique_ptr needs the complete Scratch type to delete it.
Codec::~Codec() = default;

bool Codec::Encode(const GameData& data, std::string& out, std::string_view libraryName) {
  return Encoder(m_scratch->writer, m_scratch->queue).Run(data, out, libraryName);
}

// Covers encoding only; a decoding error travels in its DecodeResult.
const std::string& Codec::error() const {
  return m_scratch->writer.error();
}

DecodeResult Codec::Decode(std::string_view bytes) {
  DecodeResult result;
  result.data = m_scratch->direct.Decode(bytes);
  // The direct decoder's null gives no reason, so the table path starts again from the same bytes
  // and supplies either the graph or the status and error.
  if (!result.data) return DecodeThroughTables(bytes);
  result.status = DecodeStatus::Decoded;
  return result;
}

DecodeResult Codec::DecodeThroughTables(std::string_view bytes) {
  DecodeResult result;
  Nrbf::Reader& reader = m_scratch->reader;
  if (!reader.Read(bytes, Schema())) {
    result.error = reader.error();
    return result;
  }
  // The message belongs to the scratch reader and is reused by the next call. Decoder copies the
  // strings out, so the returned graph does not depend on it.
  const Nrbf::Message& message = reader.message();
  // A readable message with another class at its root gets a status of its own and no error text.
  if (message.objects[message.root].classIndex != kGameData) {
    result.status = DecodeStatus::NotGameData;
    return result;
  }
  Decoder decoder(message, Schema());
  result.data = decoder.Root();
  if (result.data)
    result.status = DecodeStatus::Decoded;
  else
    result.error = decoder.error();
  return result;
}

DecodeResult Decode(std::string_view bytes) {
  return Codec().Decode(bytes);
}

Nrbf::WriteResult Encode(const GameData& data, std::string_view libraryName) {
  Codec codec;
  Nrbf::WriteResult result;
  std::string out;
  if (codec.Encode(data, out, libraryName))
    result.bytes = std::move(out);
  else
    result.error = codec.error();
  return result;
}

}  // namespace GameDataCodec
