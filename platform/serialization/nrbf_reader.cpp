#include "platform/serialization/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Nrbf {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::uint64_t Key(std::int32_t id) {
  return static_cast<std::uint32_t>(id);
}

std::string MemberWhat(const ClassDesc& desc, const MemberDesc& member) {
  return "the member " + Quote(desc.name + "." + member.name);
}

}  // namespace

// ---- Bytes

bool Reader::Fail(std::string message) {
  return FailAt(Offset(), std::move(message));
}

bool Reader::FailAt(std::size_t offset, std::string message) {
  if (m_error.empty()) m_error = "at byte " + std::to_string(offset) + ": " + message;
  return false;
}

bool Reader::Truncated() {
  return Fail("the message ends inside a record");
}

inline bool Reader::Byte(std::uint8_t& out) {
  if (m_at == m_end) return Truncated();
  out = static_cast<std::uint8_t>(*m_at++);
  return true;
}

inline bool Reader::Int32(std::int32_t& out) {
  if (m_end - m_at < 4) return Truncated();
  out = LoadInt32(m_at);
  m_at += 4;
  return true;
}

inline bool Reader::Bool(bool& out) {
  const std::size_t at = Offset();
  std::uint8_t b = 0;
  if (!Byte(b)) return false;
  if (b > 1)
    return Refuse(at,
                  [b] { return "a Boolean byte " + std::to_string(b) + " is neither 0 nor 1"; });
  out = b == 1;
  return true;
}

inline bool Reader::String(std::string_view& out) {
  const std::size_t at = Offset();
  std::uint64_t length = 0;
  if (m_at != m_end && static_cast<std::uint8_t>(*m_at) < 0x80) {
    length = static_cast<std::uint8_t>(*m_at++);  // the usual one-byte length
  } else {
    for (int i = 0;; ++i) {
      if (i == kMaxLengthPrefixBytes)
        return Refuse(at, [] { return std::string("a string length prefix over 5 bytes"); });
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      length |= std::uint64_t{b & 0x7fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
  }
  if (length > 0x7fffffffu)
    return Refuse(at, [] { return std::string("a negative string length"); });
  if (length > static_cast<std::size_t>(m_end - m_at))
    return Refuse(at, [length] {
      return "a string of " + std::to_string(length) + " bytes runs past the end";
    });
  out = std::string_view(m_at, static_cast<std::size_t>(length));
  m_at += length;
  return true;
}

inline bool Reader::Record(RecordType& out) {
  std::uint8_t b = 0;
  if (!Byte(b)) return false;
  out = static_cast<RecordType>(b);
  return true;
}

// ---- Ids

inline bool Reader::Define(std::int32_t id, Entity entity) {
  if (id <= 0)
    return Refuse(Offset(), [id] { return "the id " + std::to_string(id) + " is not positive"; });
  if (!m_ids.Insert(Key(id), entity).second)
    return Refuse(Offset(), [id] { return "the id " + std::to_string(id) + " is defined twice"; });
  return true;
}

// `what` makes the name of the record for the message; it runs only when the id is wrong.
template <class What>
bool Reader::LibraryId(What what) {
  std::int32_t id = 0;
  if (!Int32(id)) return false;
  const Entity* entity = m_ids.Find(Key(id));
  if (!entity || entity->kind != Kind::Library)
    return Refuse(Offset(), [&] {
      return what() + " names the library id " + std::to_string(id) + ", which is no library";
    });
  return true;
}

// ---- Records

bool Reader::Read(std::string_view bytes, const Schema& schema) {
  m_begin = bytes.data();
  m_at = m_begin;
  m_end = m_begin + bytes.size();
  m_schema = &schema;
  m_error.clear();
  m_rootId = 0;
  m_totalSlots = 0;
  m_ids.Clear();
  m_fixups.clear();
  m_message.root = 0;
  m_message.objects.clear();
  m_message.arrays.clear();
  m_message.cells.clear();
  m_message.slots.clear();
  m_message.strings.clear();
  return ReadHeader() && ReadRecords() && Resolve() && CheckTree();
}

bool Reader::ReadHeader() {
  RecordType type{};
  if (!Record(type)) return false;
  if (type != RecordType::SerializedStreamHeader)
    return FailAt(0, "the message does not start with a stream header");
  std::int32_t headerId = 0, major = 0, minor = 0;
  if (!Int32(m_rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
  if (major != kMajorVersion || minor != kMinorVersion)
    return Fail("unsupported format version " + std::to_string(major) + "." +
                std::to_string(minor));
  if (m_rootId <= 0) return Fail("the root id " + std::to_string(m_rootId) + " is not positive");
  return true;
}

// Up to the message end; whatever follows it is not part of the message.
bool Reader::ReadRecords() {
  for (;;) {
    if (m_at == m_end)
      return Refuse(Offset(), [] { return std::string("the message has no message end"); });
    RecordType type{};
    if (!Record(type)) return false;
    switch (type) {
      case RecordType::MessageEnd:
        return true;
      case RecordType::BinaryLibrary:
        if (!ReadLibrary()) return false;
        break;
      case RecordType::ClassWithMembersAndTypes:
        if (!ReadClassWithMembersAndTypes()) return false;
        break;
      case RecordType::ClassWithId:
        if (!ReadClassWithId()) return false;
        break;
      case RecordType::BinaryArray:
        if (!ReadArray()) return false;
        break;
      default:
        return Unexpected(type, [] { return std::string("between objects"); });
    }
  }
}

bool Reader::ReadLibrary() {
  std::int32_t id = 0;
  std::string_view name;
  if (!Int32(id) || !String(name)) return false;
  return Define(id, {Kind::Library, false, 0, 0});
}

bool Reader::ReadClassWithMembersAndTypes() {
  std::int32_t id = 0, count = 0;
  std::string_view name;
  if (!Int32(id) || !String(name)) return false;
  const std::optional<std::size_t> cls = m_schema->Find(name);
  if (!cls) return Fail("unknown class " + Quote(name));
  if (!m_schema->IsComplete(*cls)) return Fail("the class " + Quote(name) + " is not usable");
  const ClassDesc& desc = m_schema->classes()[*cls];
  if (SkipCanonicalRecordParts(*cls)) {
    if (!Define(id,
                {Kind::Object, true, static_cast<std::uint32_t>(*cls), m_message.objects.size()}))
      return false;
    return ReadMembers(*cls);
  }
  if (!Int32(count)) return false;
  if (count < 0 || static_cast<std::size_t>(count) != desc.members.size())
    return Fail("the class " + Quote(name) + " has " + std::to_string(count) +
                " members instead of " + std::to_string(desc.members.size()));
  for (const MemberDesc& member : desc.members) {
    std::string_view memberName;
    if (!String(memberName)) return false;
    if (memberName != member.name)
      return Fail("the class " + Quote(name) + " has a member " + Quote(memberName) + " where " +
                  Quote(member.name) + " belongs");
  }
  for (const MemberDesc& member : desc.members) {
    std::uint8_t type = 0;
    if (!Byte(type)) return false;
    if (type != static_cast<std::uint8_t>(BinaryTypeOf(member.kind)))
      return Fail("the member " + Quote(desc.name + "." + member.name) + " has the wrong type");
  }
  return ReadMemberTypes(*cls, id, name);
}

// A class record spelled as the writer spells it is checked part by part, a comparison each;
// any other spelling is left for the member by member checks, which also say what is wrong.
bool Reader::SkipCanonicalRecordParts(std::size_t cls) {
  const char* at = m_at;
  for (const std::string& part : m_schema->RecordParts(cls)) {
    if (static_cast<std::size_t>(m_end - at) < part.size() + 4 ||
        std::memcmp(at, part.data(), part.size()) != 0)
      return false;
    at += part.size();
    const Entity* library = m_ids.Find(Key(LoadInt32(at)));
    if (!library || library->kind != Kind::Library) return false;
    at += 4;
  }
  m_at = at;
  return true;
}

// The extra information of each member type, then the object's own values.
bool Reader::ReadMemberTypes(std::size_t cls, std::int32_t id, std::string_view name) {
  const ClassDesc& desc = m_schema->classes()[cls];
  for (std::size_t m = 0; m < desc.members.size(); ++m) {
    const MemberDesc& member = desc.members[m];
    switch (member.kind) {
      case MemberKind::Int32:
      case MemberKind::Boolean: {
        std::uint8_t primitive = 0;
        if (!Byte(primitive)) return false;
        if (primitive != static_cast<std::uint8_t>(PrimitiveTypeOf(member.kind)))
          return Fail(MemberWhat(desc, member) + " has the wrong primitive type");
        break;
      }
      case MemberKind::String:
        break;
      case MemberKind::Object:
      case MemberKind::Array: {
        std::string_view typeName;
        if (!String(typeName)) return false;
        if (typeName != m_schema->MemberTypeName(cls, m))
          return Fail(MemberWhat(desc, member) + " has the class " + Quote(typeName));
        if (!LibraryId([&] { return MemberWhat(desc, member); })) return false;
        break;
      }
    }
  }
  if (!LibraryId([&] { return "the class " + Quote(name); })) return false;
  if (!Define(id, {Kind::Object, true, static_cast<std::uint32_t>(cls), m_message.objects.size()}))
    return false;
  return ReadMembers(cls);
}

bool Reader::ReadClassWithId() {
  std::int32_t id = 0, metadataId = 0;
  if (!Int32(id) || !Int32(metadataId)) return false;
  const Entity* metadata = m_ids.Find(Key(metadataId));
  if (!metadata || metadata->kind != Kind::Object || !metadata->hasMetadata)
    return Refuse(Offset(), [metadataId] {
      return "the metadata id " + std::to_string(metadataId) + " is not a class record";
    });
  const std::uint32_t cls = metadata->classIndex;
  if (!Define(id, {Kind::Object, false, cls, m_message.objects.size()})) return false;
  return ReadMembers(cls);
}

// The values of the object about to be appended to the message's objects.
inline bool Reader::ReadMembers(std::size_t cls) {
  const std::vector<MemberKind>& kinds = m_schema->MemberKinds(cls);
  m_message.objects.emplace_back(cls, m_message.cells.size(), kinds.size());
  for (std::size_t m = 0; m < kinds.size(); ++m) {
    switch (kinds[m]) {
      case MemberKind::Int32: {
        std::int32_t value = 0;
        if (!Int32(value)) return false;
        m_message.cells.emplace_back(Cell::Kind::Int32, value, 0);
        break;
      }
      case MemberKind::Boolean: {
        bool value = false;
        if (!Bool(value)) return false;
        m_message.cells.emplace_back(Cell::Kind::Boolean, value ? 1 : 0, 0);
        break;
      }
      case MemberKind::String:
        if (!ReadStringMember()) return false;
        break;
      case MemberKind::Object:
      case MemberKind::Array:
        if (!ReadReferenceMember(cls, m)) return false;
        break;
    }
  }
  return true;
}

inline bool Reader::ReadReferenceMember(std::size_t cls, std::size_t member) {
  const std::size_t at = Offset();
  RecordType type{};
  if (!Record(type)) return false;
  if (type == RecordType::MemberReference) {
    std::int32_t id = 0;
    if (!Int32(id)) return false;
    const Kind expect =
        m_schema->MemberKinds(cls)[member] == MemberKind::Object ? Kind::Object : Kind::Array;
    m_fixups.emplace_back(id, expect, false,
                          static_cast<std::uint32_t>(*m_schema->MemberClass(cls, member)),
                          m_message.cells.size(), at);
  } else if (type != RecordType::ObjectNull) {
    return Unexpected(type, [&] {
      const ClassDesc& desc = m_schema->classes()[cls];
      return "for the member " + Quote(desc.name + "." + desc.members[member].name);
    });
  }
  m_message.cells.emplace_back();
  return true;
}

inline bool Reader::ReadStringMember() {
  const std::size_t at = Offset();
  RecordType type{};
  if (!Record(type)) return false;
  switch (type) {
    case RecordType::ObjectNull:
      m_message.cells.emplace_back();
      return true;
    case RecordType::BinaryObjectString: {
      std::int32_t id = 0;
      std::string_view text;
      if (!Int32(id) || !String(text)) return false;
      const std::size_t index = m_message.strings.size();
      if (!Define(id, {Kind::String, false, 0, index})) return false;
      m_message.strings.emplace_back(text.data(), text.size());
      m_message.cells.emplace_back(Cell::Kind::String, 0, index);
      return true;
    }
    case RecordType::MemberReference: {
      std::int32_t id = 0;
      if (!Int32(id)) return false;
      m_fixups.emplace_back(id, Kind::String, false, 0, m_message.cells.size(), at);
      m_message.cells.emplace_back();
      return true;
    }
    default:
      return Unexpected(type, [] { return std::string("for a string member"); });
  }
}

bool Reader::ReadArray() {
  std::int32_t id = 0, rank = 0, length = 0;
  std::uint8_t arrayType = 0, elementType = 0;
  if (!Int32(id) || !Byte(arrayType)) return false;
  if (arrayType != kSingleArray) return Fail("only single-dimension arrays are supported");
  if (!Int32(rank)) return false;
  if (rank != 1) return Fail("an array of rank " + std::to_string(rank));
  if (!Int32(length)) return false;
  if (length < 0) return Fail("a negative array length");
  if (length > kMaxArrayLength)
    return Fail("an array of " + std::to_string(length) + " slots is over the limit");
  m_totalSlots += length;
  if (m_totalSlots > kMaxTotalSlots) return Fail("the arrays hold too many slots in all");
  if (!Byte(elementType)) return false;
  if (elementType != static_cast<std::uint8_t>(BinaryType::Class))
    return Fail("only arrays of class elements are supported");
  std::string_view elementName;
  if (!String(elementName)) return false;
  const std::optional<std::size_t> cls = m_schema->Find(elementName);
  if (!cls) return Fail("an array of the unknown class " + Quote(elementName));
  if (!LibraryId([&] { return "the array of " + Quote(elementName); })) return false;
  if (!Define(id, {Kind::Array, false, static_cast<std::uint32_t>(*cls), m_message.arrays.size()}))
    return false;
  return ReadSlots(*cls, length, elementName);
}

// The slots of the array about to be appended to the message's arrays.
bool Reader::ReadSlots(std::size_t cls, std::int32_t length, std::string_view elementName) {
  const std::size_t first = m_message.slots.size();
  std::int32_t filled = 0;
  while (filled < length) {
    const std::size_t at = Offset();
    RecordType type{};
    if (!Record(type)) return false;
    std::int32_t nulls = 0;
    switch (type) {
      case RecordType::MemberReference: {
        std::int32_t ref = 0;
        if (!Int32(ref)) return false;
        m_fixups.emplace_back(ref, Kind::Object, true, static_cast<std::uint32_t>(cls),
                              m_message.slots.size(), at);
        m_message.slots.emplace_back();
        ++filled;
        continue;
      }
      case RecordType::ObjectNull:
        nulls = 1;
        break;
      case RecordType::ObjectNullMultiple256: {
        std::uint8_t count = 0;
        if (!Byte(count)) return false;
        nulls = count;
        break;
      }
      case RecordType::ObjectNullMultiple:
        if (!Int32(nulls)) return false;
        break;
      default:
        return Unexpected(type, [&] { return "inside an array of " + Quote(elementName); });
    }
    if (nulls <= 0)
      return Refuse(at, [nulls] { return "a null run of " + std::to_string(nulls) + " slots"; });
    if (nulls > length - filled)
      return Refuse(at, [&] {
        return "a null run of " + std::to_string(nulls) + " slots with only " +
               std::to_string(length - filled) + " left";
      });
    if (m_message.slots.size() > first && m_message.slots.back().nulls > 0)
      m_message.slots.back().nulls += nulls;
    else
      m_message.slots.emplace_back(nulls, 0);
    filled += nulls;
  }
  m_message.arrays.emplace_back(cls, length, first, m_message.slots.size() - first);
  return true;
}

// ---- Whole-message checks

bool Reader::Resolve() {
  const Entity* root = m_ids.Find(Key(m_rootId));
  if (!root || root->kind != Kind::Object)
    return FailAt(0, "the root id " + std::to_string(m_rootId) + " is not an object");
  m_message.root = root->index;
  const std::size_t objects = m_message.objects.size();
  m_referenced.assign(objects + m_message.arrays.size(), 0);
  m_referenced[m_message.root] = 1;
  for (const Fixup& f : m_fixups) {
    const Entity* target = m_ids.Find(Key(f.id));
    if (!target)
      return Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " has no object";
      });
    if (target->kind != f.expect)
      return Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " is to the wrong kind of object";
      });
    if (target->kind == Kind::String) {
      m_message.cells[f.position] = {Cell::Kind::String, 0, target->index};
      continue;
    }
    const bool isObject = target->kind == Kind::Object;
    if (target->classIndex != f.classIndex)
      return Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " is to an object of another class";
      });
    if (isObject && target->index == m_message.root)
      return Refuse(0, [] { return std::string("the root object is referenced"); });
    m_referenced[isObject ? target->index : objects + target->index] = 1;
    if (f.inSlot)
      m_message.slots[f.position].object = target->index;
    else
      m_message.cells[f.position] = {isObject ? Cell::Kind::Object : Cell::Kind::Array, 0,
                                     target->index};
  }
  return true;
}

// The next object or array `visit` refers to, in member and slot order.
std::optional<std::size_t> Reader::NextChild(Visit& visit) const {
  const std::size_t objects = m_message.objects.size();
  if (visit.node < objects) {
    for (const std::span<const Cell> cells = m_message.Members(m_message.objects[visit.node]);
         visit.next < cells.size();) {
      const Cell& cell = cells[visit.next++];
      if (cell.kind == Cell::Kind::Object) return cell.index;
      if (cell.kind == Cell::Kind::Array) return objects + cell.index;
    }
    return std::nullopt;
  }
  for (const std::span<const SlotEntry> slots =
           m_message.Slots(m_message.arrays[visit.node - objects]);
       visit.next < slots.size();) {
    const SlotEntry& slot = slots[visit.next++];
    if (slot.nulls == 0) return slot.object;
  }
  return std::nullopt;
}

// Every object must hang from the root, and no chain of references may come back to where it
// started: a walk over what was read always ends. A walk with its own stack, since a file can
// nest as deep as it likes.
bool Reader::CheckTree() {
  if (!m_schema->CanLoop()) return CheckReferenced();
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  const std::size_t nodes = m_message.objects.size() + m_message.arrays.size();
  m_walkState.assign(nodes, kUnseen);
  m_walk.clear();
  m_walk.push_back({m_message.root, 0});
  m_walkState[m_message.root] = kOnPath;
  std::size_t seen = 1;
  while (!m_walk.empty()) {
    const std::optional<std::size_t> child = NextChild(m_walk.back());
    if (!child) {
      m_walkState[m_walk.back().node] = kDone;
      m_walk.pop_back();
      continue;
    }
    if (m_walkState[*child] == kOnPath) return FailAt(0, "the references form a loop");
    if (m_walkState[*child] == kDone) continue;  // shared with an earlier member
    m_walkState[*child] = kOnPath;
    m_walk.push_back({*child, 0});
    ++seen;
  }
  if (seen != nodes) return FailAt(0, "some objects do not hang from the root");
  return true;
}

// When no class can lead back to itself, an object hangs from the root exactly when something
// refers to it: its referrers, their referrers and so on end at an object nobody refers to, and
// the root is the only one.
bool Reader::CheckReferenced() {
  if (std::find(m_referenced.begin(), m_referenced.end(), 0) != m_referenced.end())
    return FailAt(0, "some objects do not hang from the root");
  return true;
}

// ---- The neutral graph

ReadResult Read(std::string_view bytes, const Schema& schema) {
  ReadResult result;
  Reader reader;
  if (!reader.Read(bytes, schema)) {
    result.error = reader.error();
    return result;
  }
  const Message& message = reader.message();
  std::vector<SharedString> strings;
  strings.reserve(message.strings.size());
  for (std::string_view text : message.strings)
    strings.push_back(std::make_shared<const std::string>(text));

  Graph& graph = result.graph.emplace();
  graph.root = message.root;
  graph.objects.reserve(message.objects.size());
  for (const ObjectEntry& entry : message.objects) {
    Object& object = graph.objects.emplace_back();
    object.classIndex = entry.classIndex;
    object.members.reserve(entry.cellCount);
    for (const Cell& cell : message.Members(entry)) {
      switch (cell.kind) {
        case Cell::Kind::Null:
          object.members.emplace_back(Null{});
          break;
        case Cell::Kind::Int32:
          object.members.emplace_back(cell.number);
          break;
        case Cell::Kind::Boolean:
          object.members.emplace_back(cell.number != 0);
          break;
        case Cell::Kind::String:
          object.members.emplace_back(strings[cell.index]);
          break;
        case Cell::Kind::Object:
          object.members.emplace_back(ObjectRef{cell.index});
          break;
        case Cell::Kind::Array:
          object.members.emplace_back(ArrayRef{cell.index});
          break;
      }
    }
  }
  graph.arrays.reserve(message.arrays.size());
  for (const ArrayEntry& entry : message.arrays) {
    Array& array = graph.arrays.emplace_back();
    array.elementClass = entry.elementClass;
    array.length = entry.length;
    array.slots.reserve(entry.slotCount);
    for (const SlotEntry& slot : message.Slots(entry)) {
      if (slot.nulls > 0)
        array.slots.emplace_back(NullRun{slot.nulls});
      else
        array.slots.emplace_back(ObjectRef{slot.object});
    }
  }
  return result;
}

}  // namespace Nrbf
