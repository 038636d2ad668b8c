/*
 * Decodes a game-data message in one pass, driven by the records in the order the bytes give them.
 * Decode registers the root as the first expected record; each record is then looked up by id in
 * m_pending and built at the address waiting there, while its own references register further
 * addresses through Expect. All of this advances the one m_scan, so members have to be read
 * exactly in file order. Strings are only gathered on the way, as views paired with the members
 * that want them, and are handed out after the end record, once no reference is left open.
 */
#include "meta/GameDataCodecDirect.h"

#include "meta/GameDataCodec.h"
#include "meta/GameDataCodecClasses.h"

namespace GameDataCodec {
namespace {

// Goes through uint32 so a negative id is not sign-extended: -1 becomes 4294967295, and distinct
// ids keep distinct keys.
std::uint64_t Key(std::int32_t id) {
  return static_cast<std::uint32_t>(id);
}

}  // namespace

std::shared_ptr<GameData> DirectDecoder::Decode(std::string_view bytes) {
  // The tables still hold addresses inside the last graph and views of the last bytes, so they are
  // emptied before anything new is read.
  m_scan.Start(bytes, Schema());
  m_pending.Clear();
  m_open = 0;
  m_texts.clear();
  m_textUses.clear();
  if (!m_scan.ReadHeader()) return nullptr;
  auto data = std::make_shared<GameData>(BlankRecord{});
  // No reference names the root, so it is expected by hand: m_open starts at 1 and the root's
  // record brings it back to 0 before its members add theirs.
  if (!Expect(m_scan.rootId(), Kind::Object, kGameData, data.get())) return nullptr;
  for (;;) {
    Nrbf::Scanner::Record record;
    if (!m_scan.Next(record, [this](std::int32_t id) {
          const Pending* pending = m_pending.Find(Key(id));
          return pending ? pending->classIndex : Nrbf::Scanner::kNoClass;
        }))
      return nullptr;
    if (record.type == Nrbf::Scanner::Record::Type::MessageEnd) break;
    if (!Build(record)) return nullptr;
  }
  // A reference whose record never came keeps the count above zero: one episode naming a level
  // array that is absent ends here with m_open at 1.
  if (m_open != 0) return nullptr;
  ShareStrings();
  return data;
}

// A second reference to one id is a shared record: not this form.
inline bool DirectDecoder::Expect(std::int32_t id, Kind kind, std::size_t classIndex, void* at) {
  if (!m_pending.Insert(Key(id), {kind, static_cast<std::uint32_t>(classIndex), at}).second)
    return false;
  ++m_open;
  return true;
}

// The record where its reference said, when one did and for its class.
bool DirectDecoder::Build(const Nrbf::Scanner::Record& record) {
  const bool isArray = record.type == Nrbf::Scanner::Record::Type::Array;
  // An id nothing has referred to gets a blank entry here, and its null `at` fails the next test.
  // A second record with the same id fails there too, because the entry stays in the table with
  // `at` cleared. The kept entry also makes Expect refuse a reference that comes after its record.
  Pending& pending = *m_pending.Insert(Key(record.id), {}).first;
  if (pending.at == nullptr || pending.kind != (isArray ? Kind::Array : Kind::Object) ||
      pending.classIndex != record.classIndex)
    return false;
  // The kind and class just checked decide the type this is cast back to. Expect must therefore be
  // given the address of exactly that type: an optional of the record for an object, a RecordArray
  // for an array, the bare GameData for the root.
  void* const at = pending.at;
  // Done before Fill, which inserts into the same table through Expect.
  pending.at = nullptr;
  --m_open;
  // Tests, most frequent first, rather than switches: see Scanner::Next.
  const std::size_t cls = record.classIndex;
  if (isArray) {
    if (cls == kWeaponSelectionData)
      return FillSlots(*static_cast<RecordArray<WeaponSelectionData>*>(at), record);
    if (cls == kLevelData) return FillSlots(*static_cast<RecordArray<LevelData>*>(at), record);
    if (cls == kWeaponCategoriesData)
      return FillSlots(*static_cast<RecordArray<WeaponCategoriesData>*>(at), record);
    if (cls == kEpisodeData) return FillSlots(*static_cast<RecordArray<EpisodeData>*>(at), record);
    return false;  // no member holds an array of it
  }
  // emplace constructs the record in its final place, so the member addresses Fill hands to Expect
  // and m_textUses hold for the rest of the pass.
  if (cls == kWeaponSelectionData)
    return Fill(static_cast<std::optional<WeaponSelectionData>*>(at)->emplace(BlankRecord{}));
  if (cls == kLevelData)
    return Fill(static_cast<std::optional<LevelData>*>(at)->emplace(nullptr, false));
  if (cls == kWeaponCategoriesData)
    return Fill(static_cast<std::optional<WeaponCategoriesData>*>(at)->emplace(BlankRecord{}));
  if (cls == kEpisodeData)
    return Fill(static_cast<std::optional<EpisodeData>*>(at)->emplace(BlankRecord{}));
  if (cls == kPlayerData) return Fill(static_cast<std::optional<PlayerData>*>(at)->emplace(0));
  if (cls == kCharacterData)
    return Fill(static_cast<std::optional<CharacterData>*>(at)->emplace(0));
  if (cls == kWeaponData)
    return Fill(static_cast<std::optional<WeaponData>*>(at)->emplace(BlankRecord{}));
  if (cls == kGameData) return Fill(*static_cast<GameData*>(at));  // only the root expects one
  return false;
}

// Every string of the message in one block: one allocation for them all, and a string the file
// refers to twice is one object in memory too.
void DirectDecoder::ShareStrings() {
  if (m_texts.empty()) return;
  const auto block = std::make_shared<std::string[]>(m_texts.size());
  for (std::size_t i = 0; i < m_texts.size(); ++i) block[i].assign(m_texts[i]);
  // Each member points at one string but shares ownership of the whole block, so a single
  // surviving string keeps all of them in memory.
  for (const auto& [member, index] : m_textUses) *member = RecordString(block, &block[index]);
}

// ---- Members

template <class T>
inline bool DirectDecoder::Member(std::size_t cls, std::size_t member, std::optional<T>& out) {
  Nrbf::Scanner::Link link;
  // A null link succeeds and leaves `out` as its record was constructed; a reference only stores
  // the address of `out`, which Build fills when the record arrives.
  if (!m_scan.LinkMember(cls, member, link)) return false;
  return !link.isReference || Expect(link.id, Kind::Object, kClassOf<T>, &out);
}

template <class T>
inline bool DirectDecoder::Member(std::size_t cls, std::size_t member, RecordArray<T>& out) {
  Nrbf::Scanner::Link link;
  if (!m_scan.LinkMember(cls, member, link)) return false;
  // The address is that of the array member itself; its slots do not exist until FillSlots runs
  // for the array's record.
  return !link.isReference || Expect(link.id, Kind::Array, kClassOf<T>, &out);
}

// A string is set once the message is in, when the block of all its strings is made.
inline bool DirectDecoder::Text(RecordString& out) {
  Nrbf::Scanner::StringValue value;
  if (!m_scan.StringMember(value)) return false;
  switch (value.type) {
    // Null counts as read: the member keeps the value its record was constructed with.
    case Nrbf::Scanner::StringValue::Type::Null:
      return true;
    case Nrbf::Scanner::StringValue::Type::Text:
      // The index must equal the position this push takes, since ShareStrings uses it to pick from
      // the block. Texts A and B followed by a reference to A give the uses 0, 1, 0.
      m_texts.push_back(value.text);
      m_textUses.emplace_back(&out, value.index);
      return true;
    case Nrbf::Scanner::StringValue::Type::Reference:
      break;
  }
  const Nrbf::Scanner::Entity* target = m_scan.Find(value.id);
  if (target == nullptr || target->kind != Kind::String) return false;  // not yet, or not one
  m_textUses.emplace_back(&out, target->index);
  return true;
}

// Member numbers count the plain values too: the two Int32 reads take 3 and 4, so the episodes are
// member 5. The && chain keeps file order and stops at the first failed read.
bool DirectDecoder::Fill(GameData& r) {
  return Member(kGameData, 0, r.m_PlayerData) && Member(kGameData, 1, r.m_CharacterData) &&
         Member(kGameData, 2, r.m_WeaponData) && m_scan.Int32(r.CurrentEpisode) &&
         m_scan.Int32(r.CurrentLevel) && Member(kGameData, 5, r.m_EpisodeData);
}

bool DirectDecoder::Fill(PlayerData& r) {
  return m_scan.Int32(r.PlayerCoins);
}

bool DirectDecoder::Fill(CharacterData& r) {
  return m_scan.Int32(r.CurrentCharacter);
}

bool DirectDecoder::Fill(WeaponData& r) {
  return m_scan.Int32(r.CurrentLightWeapon) && m_scan.Int32(r.CurrentHeavyWeapon) &&
         m_scan.Int32(r.CurrentRangedWeapon) && Member(kWeaponData, 3, r.m_Weapons);
}

bool DirectDecoder::Fill(WeaponCategoriesData& r) {
  return Member(kWeaponCategoriesData, 0, r.Weapon);
}

bool DirectDecoder::Fill(WeaponSelectionData& r) {
  return Text(r.Name) && m_scan.Bool(r.unlock);
}

bool DirectDecoder::Fill(EpisodeData& r) {
  return m_scan.Int32(r.EpisodeTotalLevel) && m_scan.Bool(r.Unlock) &&
         Member(kEpisodeData, 2, r.m_LevelData);
}

bool DirectDecoder::Fill(LevelData& r) {
  return Text(r.LevelSceneName) && m_scan.Bool(r.Unlock);
}

// All slots are made empty at once, so the places references name never move.
template <class T>
bool DirectDecoder::FillSlots(RecordArray<T>& out, const Nrbf::Scanner::Record& record) {
  std::vector<std::optional<T>>& slots = out.emplace(static_cast<std::size_t>(record.length));
  // One slot value may cover a run of nulls, so `filled` can jump. With length 5, a run of 3 nulls
  // moves it from 0 to 3, the next reference is expected at slots[3], and the scanner is then told
  // that 1 slot is left. Length 0 gives an array that is present but empty.
  for (std::int32_t filled = 0; filled < record.length;) {
    Nrbf::Scanner::SlotValue slot;
    if (!m_scan.Slot(record.length - filled, record.elementName, slot)) return false;
    if (slot.nulls > 0) {
      filled += slot.nulls;
      continue;
    }
    if (!Expect(slot.id, Kind::Object, kClassOf<T>, &slots[static_cast<std::size_t>(filled)]))
      return false;
    ++filled;
  }
  return true;
}

}  // namespace GameDataCodec
