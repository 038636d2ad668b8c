#pragma once
// The checks of an MS-NRBF read, record by record: bytes, lengths, the closed schema, ids and
// limits. A reader built on it decides where the values go; the scanner keeps nothing of them.
// Nothing is ever made from a type name in the file: every class must be in the schema with
// exactly its members, and every length is checked against the bytes left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf_class_records.h"
#include "platform/serialization/nrbf_format.h"
#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_id_table.h"

namespace Nrbf {

// Keeps its id table from one message to the next, so scanning again allocates nothing new once
// it has seen a message with as many ids.
class Scanner {
 public:
  enum class Kind : std::uint8_t { Library, Object, Array, String };
  struct Entity {
    Kind kind = Kind::Library;
    bool hasMetadata = false;      // an object whose record carries its class's member list
    std::uint32_t classIndex = 0;  // Object: its class; Array: its element class
    std::size_t index = 0;         // how many of its kind came before it in the message
  };

  // An object or array record, up to where its values begin; the record is defined by then.
  struct Record {
    enum class Type : std::uint8_t { MessageEnd, Object, Array };
    Type type = Type::MessageEnd;
    std::int32_t id = 0;
    std::size_t classIndex = 0;  // Object: its class; Array: its element class
    std::size_t index = 0;       // as in Entity
    std::int32_t length = 0;     // Array
    std::string_view elementName;
  };

  // A member or slot that may refer to another record: empty, or a reference to `id`.
  struct Link {
    bool isReference = false;
    std::int32_t id = 0;
    std::size_t offset = 0;  // where the record was read
  };

  // A string member: empty, a new string (defined, with its index), or a reference to `id`.
  struct StringValue {
    enum class Type : std::uint8_t { Null, Text, Reference };
    Type type = Type::Null;
    std::int32_t id = 0;
    std::size_t index = 0;  // Text
    std::string_view text;  // Text, pointing into the bytes
    std::size_t offset = 0;
  };

  // A record inside an array: a reference to `id`, or a run of `nulls` empty slots.
  struct SlotValue {
    std::int32_t id = 0;
    std::int32_t nulls = 0;  // 0 for a reference
    std::size_t offset = 0;
  };

  // Starts on `bytes`, checked against `schema`; forgets the last message.
  void Start(std::string_view bytes, const Schema& schema);
  const std::string& error() const { return m_error; }
  const Schema& schema() const { return *m_schema; }
  std::int32_t rootId() const { return m_rootId; }

  bool ReadHeader();
  // The next object or array, reading any library record before it; MessageEnd at the end.
  // Whatever follows the message end is not part of the message. `expect(id)` may name the
  // class the record of `id` ought to have (or kNoClass): a record spelled as the writer
  // spells that class is then matched a part at a time rather than a member at a time.
  template <class Expect>
  bool Next(Record& out, Expect expect) {
    for (;;) {
      if (m_at == m_end) return NoMessageEnd();
      RecordType type{};
      if (!ReadRecordType(type)) return false;
      // Tests in the order of how often each record comes, rather than a switch: on a message's
      // mix of records the jump through a table was mispredicted more often.
      if (type == RecordType::ClassWithId) return Int32(out.id) && ReadClassWithId(out);
      if (type == RecordType::BinaryArray) return Int32(out.id) && ReadArray(out, expect(out.id));
      if (type == RecordType::ClassWithMembersAndTypes)
        return Int32(out.id) && ReadClassWithMembersAndTypes(out, expect(out.id));
      if (type == RecordType::MessageEnd) {
        out.type = Record::Type::MessageEnd;
        return true;
      }
      if (type != RecordType::BinaryLibrary) return UnexpectedBetweenObjects(type);
      if (!ReadLibrary()) return false;
    }
  }
  bool Next(Record& out) {
    return Next(out, [](std::int32_t) { return kNoClass; });
  }
  static constexpr std::size_t kNoClass = ~std::size_t{0};

  // The values of an object, in its class's member order.
  bool Int32(std::int32_t& out) {
    if (m_end - m_at < 4) return Truncated();
    out = LoadInt32(m_at);
    m_at += 4;
    return true;
  }
  bool Bool(bool& out) {
    if (m_at == m_end) return Truncated();
    const auto b = static_cast<std::uint8_t>(*m_at);
    if (b > 1) return BadBool(b);
    ++m_at;
    out = b == 1;
    return true;
  }
  bool StringMember(StringValue& out) {
    out.offset = Offset();
    RecordType type{};
    if (!ReadRecordType(type)) return false;
    switch (type) {
      case RecordType::ObjectNull:
        out.type = StringValue::Type::Null;
        return true;
      case RecordType::BinaryObjectString:
        out.type = StringValue::Type::Text;
        return Int32(out.id) && Text(out.text) && Define(out.id, Kind::String, false, 0, out.index);
      case RecordType::MemberReference:
        out.type = StringValue::Type::Reference;
        return Int32(out.id);
      default:
        return UnexpectedForString(type);
    }
  }
  // An Object or Array member `member` of class `cls`.
  bool LinkMember(std::size_t cls, std::size_t member, Link& out) {
    out.offset = Offset();
    RecordType type{};
    if (!ReadRecordType(type)) return false;
    if (type == RecordType::ObjectNull) {
      out.isReference = false;
      return true;
    }
    if (type != RecordType::MemberReference) return UnexpectedForMember(type, cls, member);
    out.isReference = true;
    return Int32(out.id);
  }
  // The next record of an array of `elementName` with `left` slots still to fill.
  bool Slot(std::int32_t left, std::string_view elementName, SlotValue& out) {
    out.offset = Offset();
    RecordType type{};
    if (!ReadRecordType(type)) return false;
    if (type == RecordType::MemberReference) {
      out.nulls = 0;
      return Int32(out.id);
    }
    return NullRun(type, left, elementName, out);
  }

  const Entity* Find(std::int32_t id) const { return m_ids.Find(Key(id)); }

  // Failures are rare: their messages are built out of line, so the checks that pass stay cheap.
  [[gnu::cold]] bool Fail(std::string message);
  [[gnu::cold]] bool FailAt(std::size_t offset, std::string message);
  template <class Message>
  [[gnu::cold, gnu::noinline]] bool Refuse(std::size_t offset, Message message) {
    return FailAt(offset, message());
  }

 private:
  static std::uint64_t Key(std::int32_t id) { return static_cast<std::uint32_t>(id); }

  std::size_t Offset() const { return static_cast<std::size_t>(m_at - m_begin); }
  [[gnu::cold, gnu::noinline]] bool Truncated();
  [[gnu::cold, gnu::noinline]] bool BadBool(std::uint8_t b);
  [[gnu::cold, gnu::noinline]] bool UnexpectedForMember(RecordType type, std::size_t cls,
                                                        std::size_t member);
  [[gnu::cold, gnu::noinline]] bool NoMessageEnd();
  [[gnu::cold, gnu::noinline]] bool UnexpectedBetweenObjects(RecordType type);
  [[gnu::cold, gnu::noinline]] bool UnexpectedForString(RecordType type);
  [[gnu::cold, gnu::noinline]] bool BadId(std::int32_t id, bool twice);
  template <class Where>
  [[gnu::cold, gnu::noinline]] bool Unexpected(RecordType type, Where where) {
    return FailAt(Offset() - 1, "unexpected record type " + std::to_string(static_cast<int>(type)) +
                                    " " + where());
  }

  bool Byte(std::uint8_t& out) {
    if (m_at == m_end) return Truncated();
    out = static_cast<std::uint8_t>(*m_at++);
    return true;
  }
  bool ReadRecordType(RecordType& out) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    out = static_cast<RecordType>(b);
    return true;
  }
  bool Text(std::string_view& out) {
    // The usual one-byte length; anything else is checked out of line. That one fills a view
    // of its own, so that `out` never has its address taken and can stay in registers.
    if (m_at == m_end || static_cast<std::uint8_t>(*m_at) >= 0x80 ||
        static_cast<std::size_t>(static_cast<std::uint8_t>(*m_at)) >
            static_cast<std::size_t>(m_end - m_at - 1)) {
      std::string_view text;
      if (!LongText(text)) return false;
      out = text;
      return true;
    }
    const std::size_t length = static_cast<std::uint8_t>(*m_at++);
    out = std::string_view(m_at, length);
    m_at += length;
    return true;
  }
  bool LongText(std::string_view& out);
  bool NullRun(RecordType type, std::int32_t left, std::string_view elementName, SlotValue& out);

  bool Define(std::int32_t id, Kind kind, bool hasMetadata, std::size_t cls, std::size_t& index) {
    if (id <= 0) return BadId(id, false);
    std::size_t& count = m_counts[static_cast<std::size_t>(kind)];
    if (!m_ids.Insert(Key(id), {kind, hasMetadata, static_cast<std::uint32_t>(cls), count}).second)
      return BadId(id, true);
    index = count++;
    return true;
  }
  template <class What>
  bool LibraryId(What what);

  bool ReadLibrary();
  // After the id.
  bool ReadClassWithMembersAndTypes(Record& out, std::size_t expected);
  bool ClassName(std::size_t expected, std::size_t& cls, std::string_view& name);
  bool SkipCanonicalClassRecord(std::size_t expected);
  // The parts and their library ids; the parts before `first` are already compared, and the
  // read position stands just past them.
  bool SkipCanonicalRecordParts(std::size_t cls, std::size_t first);
  // Most files have one library: the last one defined needs no look-up.
  bool IsLibrary(std::int32_t id) const {
    if (id == m_lastLibrary && id != 0) return true;
    const Entity* entity = Find(id);
    return entity && entity->kind == Kind::Library;
  }
  bool ReadMemberTypes(std::size_t cls, std::string_view name);
  bool ReadClassWithId(Record& out) {
    std::int32_t metadataId = 0;
    if (!Int32(metadataId)) return false;
    const Entity* metadata = Find(metadataId);
    if (!metadata || metadata->kind != Kind::Object || !metadata->hasMetadata)
      return NoClassRecord(metadataId);
    out.type = Record::Type::Object;
    out.classIndex = metadata->classIndex;
    return Define(out.id, Kind::Object, false, out.classIndex, out.index);
  }
  [[gnu::cold, gnu::noinline]] bool NoClassRecord(std::int32_t metadataId);
  bool ReadArray(Record& out, std::size_t expected);

  // The bytes being read. A pointer rather than an index, so that a reader storing indexes
  // never makes the compiler reload the read position.
  const char* m_begin = nullptr;
  const char* m_at = nullptr;
  const char* m_end = nullptr;
  const Schema* m_schema = nullptr;
  std::string m_error;

  std::int32_t m_rootId = 0;
  std::int64_t m_totalSlots = 0;
  std::int32_t m_lastLibrary = 0;  // 0: none yet
  std::size_t m_counts[4] = {};    // records defined so far, by Kind
  IdTable<Entity> m_ids;
  ClassRecords m_classRecords;
};

}  // namespace Nrbf
