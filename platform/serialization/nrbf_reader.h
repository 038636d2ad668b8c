#pragma once
// Reads one MS-NRBF message, checked against a closed schema. Nothing is ever made from a type
// name in the file: every class must be in the schema with exactly its members, every id and
// reference is checked, every length is checked against the bytes left, and the objects must
// hang from the root without a loop. Like the standard reader it ignores what follows the
// message end, and an object may be referenced from more than one place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf_format.h"
#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_id_table.h"
#include "platform/serialization/nrbf_message.h"

namespace Nrbf {

// Keeps its tables from one message to the next, so reading again allocates nothing new once it
// has seen a message as large.
class Reader {
 public:
  // True when `bytes` hold a message `schema` accepts; message() then holds it until the next
  // Read, with strings pointing into `bytes`. Otherwise error() says why, with the byte offset.
  bool Read(std::string_view bytes, const Schema& schema);
  const Message& message() const { return m_message; }
  const std::string& error() const { return m_error; }

 private:
  enum class Kind : std::uint8_t { Library, Object, Array, String };
  struct Entity {
    Kind kind = Kind::Library;
    bool hasMetadata = false;      // an object whose record carries its class's member list
    std::uint32_t classIndex = 0;  // Object: its class; Array: its element class
    std::size_t index = 0;         // into the message's objects, arrays or strings
  };
  // A reference read before its target may exist; checked once the whole message is in.
  struct Fixup {
    Fixup(std::int32_t id, Kind expect, bool inSlot, std::uint32_t classIndex, std::size_t position,
          std::size_t offset)
        : id(id),
          expect(expect),
          inSlot(inSlot),
          classIndex(classIndex),
          position(position),
          offset(offset) {}
    std::int32_t id;
    Kind expect;               // Object, Array or String
    bool inSlot;               // a slot of an array, else a member of an object
    std::uint32_t classIndex;  // Object: its class; Array: its element class
    std::size_t position;      // into the message's cells or slots
    std::size_t offset;        // where the reference was read, for the message
  };
  // A step of the walk from the root: a node and the next of its children to look at.
  struct Visit {
    std::size_t node;  // objects first, then arrays
    std::size_t next;
  };

  // Failures are rare: their messages are built out of line, so the checks that pass stay cheap.
  [[gnu::cold]] bool Fail(std::string message);
  [[gnu::cold]] bool FailAt(std::size_t offset, std::string message);
  template <class Message>
  [[gnu::cold, gnu::noinline]] bool Refuse(std::size_t offset, Message message) {
    return FailAt(offset, message());
  }
  [[gnu::cold, gnu::noinline]] bool Truncated();

  std::size_t Offset() const { return static_cast<std::size_t>(m_at - m_begin); }
  bool Byte(std::uint8_t& out);
  bool Int32(std::int32_t& out);
  bool Bool(bool& out);
  bool String(std::string_view& out);
  bool Record(RecordType& out);
  template <class Where>
  [[gnu::cold, gnu::noinline]] bool Unexpected(RecordType type, Where where) {
    return FailAt(Offset() - 1, "unexpected record type " + std::to_string(static_cast<int>(type)) +
                                    " " + where());
  }

  bool Define(std::int32_t id, Entity entity);
  template <class What>
  bool LibraryId(What what);

  bool ReadHeader();
  bool ReadRecords();
  bool ReadLibrary();
  bool ReadClassWithMembersAndTypes();
  bool SkipCanonicalRecordParts(std::size_t cls);
  bool ReadMemberTypes(std::size_t cls, std::int32_t id, std::string_view name);
  bool ReadClassWithId();
  bool ReadMembers(std::size_t cls);
  bool ReadReferenceMember(std::size_t cls, std::size_t member);
  bool ReadStringMember();
  bool ReadArray();
  bool ReadSlots(std::size_t cls, std::int32_t length, std::string_view elementName);

  bool Resolve();
  bool CheckTree();
  bool CheckReferenced();
  std::optional<std::size_t> NextChild(Visit& visit) const;

  // The bytes being read. A pointer rather than an index, so that filling the tables (which
  // store indexes) never makes the compiler reload the read position.
  const char* m_begin = nullptr;
  const char* m_at = nullptr;
  const char* m_end = nullptr;
  const Schema* m_schema = nullptr;
  std::string m_error;

  std::int32_t m_rootId = 0;
  std::int64_t m_totalSlots = 0;
  IdTable<Entity> m_ids;
  std::vector<Fixup> m_fixups;
  std::vector<std::uint8_t> m_referenced;  // by node, as Resolve finds references to them
  std::vector<std::uint8_t> m_walkState;
  std::vector<Visit> m_walk;
  Message m_message;
};

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // why the message was refused, with the byte offset
};

// The message as a neutral Graph, with one shared string per string id.
ReadResult Read(std::string_view bytes, const Schema& schema);

}  // namespace Nrbf
