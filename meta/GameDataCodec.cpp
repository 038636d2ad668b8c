#include "meta/GameDataCodec.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/serialization/nrbf_reader.h"

namespace GameDataCodec {
namespace {

using Nrbf::MemberKind;

static_assert(Nrbf::kMaxArrayLength == kMaxRecordSlots);

// Indexes into the schema, in the order Schema() lists the classes.
enum ClassIndex : std::size_t {
  kGameData,
  kPlayerData,
  kCharacterData,
  kWeaponData,
  kWeaponCategoriesData,
  kWeaponSelectionData,
  kEpisodeData,
  kLevelData,
};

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

// ---- GameData -> graph

class Encoder {
 public:
  Nrbf::Graph Run(const GameData& data) {
    m_graph.root = Add(kGameData, {Ref(data.m_PlayerData), Ref(data.m_CharacterData),
                                   Ref(data.m_WeaponData), data.CurrentEpisode, data.CurrentLevel,
                                   Refs(data.m_EpisodeData, kEpisodeData)});
    return std::move(m_graph);
  }

 private:
  std::size_t Add(std::size_t cls, std::vector<Nrbf::Value> members) {
    m_graph.objects.push_back({cls, std::move(members)});
    return m_graph.objects.size() - 1;
  }
  static Nrbf::Value Text(const RecordString& text) {
    if (!text) return Nrbf::Null{};
    return Nrbf::SharedString(text);
  }

  Nrbf::Value Ref(const std::shared_ptr<PlayerData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{Add(kPlayerData, {r->PlayerCoins})};
  }
  Nrbf::Value Ref(const std::shared_ptr<CharacterData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{Add(kCharacterData, {r->CurrentCharacter})};
  }
  Nrbf::Value Ref(const std::shared_ptr<WeaponData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{
        Add(kWeaponData, {r->CurrentLightWeapon, r->CurrentHeavyWeapon, r->CurrentRangedWeapon,
                          Refs(r->m_Weapons, kWeaponCategoriesData)})};
  }
  Nrbf::Value Ref(const std::shared_ptr<WeaponCategoriesData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{Add(kWeaponCategoriesData, {Refs(r->Weapon, kWeaponSelectionData)})};
  }
  Nrbf::Value Ref(const std::shared_ptr<WeaponSelectionData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{Add(kWeaponSelectionData, {Text(r->Name), r->unlock})};
  }
  Nrbf::Value Ref(const std::shared_ptr<EpisodeData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{
        Add(kEpisodeData, {r->EpisodeTotalLevel, r->Unlock, Refs(r->m_LevelData, kLevelData)})};
  }
  Nrbf::Value Ref(const std::shared_ptr<LevelData>& r) {
    if (!r) return Nrbf::Null{};
    return Nrbf::ObjectRef{Add(kLevelData, {Text(r->LevelSceneName), r->Unlock})};
  }

  template <class T>
  Nrbf::Value Refs(const RecordArray<T>& records, std::size_t elementClass) {
    if (!records) return Nrbf::Null{};
    Nrbf::Array array;
    array.elementClass = elementClass;
    // Too long for the file: the writer refuses the length.
    array.length = static_cast<std::int32_t>(
        std::min<std::size_t>(records->size(), std::numeric_limits<std::int32_t>::max()));
    for (const std::shared_ptr<T>& record : *records) {
      if (record) {
        array.slots.emplace_back(std::get<Nrbf::ObjectRef>(Ref(record)));
      } else if (!array.slots.empty() &&
                 std::holds_alternative<Nrbf::NullRun>(array.slots.back())) {
        ++std::get<Nrbf::NullRun>(array.slots.back()).count;
      } else {
        array.slots.emplace_back(Nrbf::NullRun{1});
      }
    }
    m_graph.arrays.push_back(std::move(array));
    return Nrbf::ArrayRef{m_graph.arrays.size() - 1};
  }

  Nrbf::Graph m_graph;
};

// ---- graph -> GameData. The reader has checked every class and member against the schema; the
// checks here only keep a mistake from turning into a crash.

class Decoder {
 public:
  explicit Decoder(const Nrbf::Graph& graph) : m_graph(graph) {}

  std::shared_ptr<GameData> Root() {
    const Nrbf::Object* o = At(Nrbf::ObjectRef{m_graph.root}, kGameData, 6);
    if (!o) return nullptr;
    auto data = std::make_shared<GameData>(BlankRecord{});
    data->m_PlayerData = Player(o->members[0]);
    data->m_CharacterData = Character(o->members[1]);
    data->m_WeaponData = Weapons(o->members[2]);
    data->CurrentEpisode = Int(o->members[3]);
    data->CurrentLevel = Int(o->members[4]);
    data->m_EpisodeData =
        Records<EpisodeData>(o->members[5], [this](const Nrbf::Value& v) { return Episode(v); });
    return data;
  }

 private:
  static int Int(const Nrbf::Value& v) {
    const auto* n = std::get_if<std::int32_t>(&v);
    return n ? *n : 0;
  }
  static bool Bool(const Nrbf::Value& v) {
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
  }
  static RecordString Text(const Nrbf::Value& v) {
    const auto* s = std::get_if<Nrbf::SharedString>(&v);
    return s ? *s : nullptr;
  }

  const Nrbf::Object* At(const Nrbf::Value& v, std::size_t cls, std::size_t members) const {
    const auto* ref = std::get_if<Nrbf::ObjectRef>(&v);
    if (!ref || ref->index >= m_graph.objects.size()) return nullptr;
    const Nrbf::Object& o = m_graph.objects[ref->index];
    if (o.classIndex != cls || o.members.size() != members) return nullptr;
    return &o;
  }

  std::shared_ptr<PlayerData> Player(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kPlayerData, 1);
    return o ? std::make_shared<PlayerData>(Int(o->members[0])) : nullptr;
  }
  std::shared_ptr<CharacterData> Character(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kCharacterData, 1);
    return o ? std::make_shared<CharacterData>(Int(o->members[0])) : nullptr;
  }
  std::shared_ptr<WeaponData> Weapons(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kWeaponData, 4);
    if (!o) return nullptr;
    auto r = std::make_shared<WeaponData>(BlankRecord{});
    r->CurrentLightWeapon = Int(o->members[0]);
    r->CurrentHeavyWeapon = Int(o->members[1]);
    r->CurrentRangedWeapon = Int(o->members[2]);
    r->m_Weapons = Records<WeaponCategoriesData>(
        o->members[3], [this](const Nrbf::Value& e) { return Category(e); });
    return r;
  }
  std::shared_ptr<WeaponCategoriesData> Category(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kWeaponCategoriesData, 1);
    if (!o) return nullptr;
    auto r = std::make_shared<WeaponCategoriesData>(BlankRecord{});
    r->Weapon = Records<WeaponSelectionData>(o->members[0],
                                             [this](const Nrbf::Value& e) { return Weapon(e); });
    return r;
  }
  std::shared_ptr<WeaponSelectionData> Weapon(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kWeaponSelectionData, 2);
    if (!o) return nullptr;
    auto r = std::make_shared<WeaponSelectionData>(Bool(o->members[1]));
    r->Name = Text(o->members[0]);
    return r;
  }
  std::shared_ptr<EpisodeData> Episode(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kEpisodeData, 3);
    if (!o) return nullptr;
    auto r = std::make_shared<EpisodeData>(BlankRecord{});
    r->EpisodeTotalLevel = Int(o->members[0]);
    r->Unlock = Bool(o->members[1]);
    r->m_LevelData =
        Records<LevelData>(o->members[2], [this](const Nrbf::Value& e) { return Level(e); });
    return r;
  }
  std::shared_ptr<LevelData> Level(const Nrbf::Value& v) {
    const Nrbf::Object* o = At(v, kLevelData, 2);
    return o ? std::make_shared<LevelData>(Text(o->members[0]), Bool(o->members[1])) : nullptr;
  }

  template <class T, class F>
  RecordArray<T> Records(const Nrbf::Value& v, F element) {
    const auto* ref = std::get_if<Nrbf::ArrayRef>(&v);
    if (!ref || ref->index >= m_graph.arrays.size()) return std::nullopt;
    const Nrbf::Array& array = m_graph.arrays[ref->index];
    std::vector<std::shared_ptr<T>> out;
    out.reserve(static_cast<std::size_t>(std::clamp(array.length, 0, kMaxRecordSlots)));
    for (const Nrbf::Slot& slot : array.slots) {
      if (const auto* run = std::get_if<Nrbf::NullRun>(&slot)) {
        const std::size_t room = static_cast<std::size_t>(kMaxRecordSlots) - out.size();
        out.insert(out.end(), std::min<std::size_t>(std::max(run->count, 0), room), nullptr);
      } else if (out.size() < static_cast<std::size_t>(kMaxRecordSlots)) {
        out.push_back(element(Nrbf::Value(std::get<Nrbf::ObjectRef>(slot))));
      }
    }
    return out;
  }

  const Nrbf::Graph& m_graph;
};

}  // namespace

const Nrbf::Schema& Schema() {
  static const Nrbf::Schema schema = MakeSchema();
  return schema;
}

DecodeResult Decode(std::string_view bytes) {
  DecodeResult result;
  Nrbf::ReadResult read = Nrbf::Read(bytes, Schema());
  if (!read.graph) {
    result.error = std::move(read.error);
    return result;
  }
  const Nrbf::Graph& graph = *read.graph;
  if (graph.objects[graph.root].classIndex != kGameData) {
    result.status = DecodeStatus::NotGameData;
    return result;
  }
  result.data = Decoder(graph).Root();
  result.status = result.data ? DecodeStatus::Decoded : DecodeStatus::Corrupt;
  if (!result.data) result.error = "the root does not hold a GameData";
  return result;
}

Nrbf::WriteResult Encode(const GameData& data, std::string_view libraryName) {
  return Nrbf::Write(Encoder().Run(data), Schema(), libraryName);
}

}  // namespace GameDataCodec
