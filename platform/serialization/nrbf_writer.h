#pragma once
// Writes MS-NRBF messages in the order the standard serializer uses: header, library, then each
// object once, breadth first from the root, ids handed out as references are first written. The
// first object of a class carries its member list, later ones point back to it; a string object
// is written once and referenced after; empty slots are written as runs.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf_class_records.h"
#include "platform/serialization/nrbf_format.h"
#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_id_table.h"

namespace Nrbf {

// Emits one message record by record. The caller walks its own objects: it writes the root
// after Begin, queues every object a Reference hands an id to, and writes the queue in order,
// each object's members in class order. Keeps its tables from one message to the next.
class MessageWriter {
 public:
  // Starts a message in `out`, replacing what it held but keeping its memory. The root has the
  // id kRootId.
  void Begin(std::string& out, const Schema& schema, std::string_view library);
  // False, with error(), when an earlier step failed; `out` then holds no message.
  bool End();

  void Object(std::int32_t id, std::size_t cls) {
    const std::int32_t first = m_classFirstId[cls];
    if (first == 0) return FirstOfClass(id, cls);
    char* at = Room(9);
    at[0] = static_cast<char>(RecordType::ClassWithId);
    StoreInt32(at + 1, id);
    StoreInt32(at + 5, first);
  }
  void Int32(std::int32_t value) { StoreInt32(Room(4), value); }
  void Bool(bool value) { Byte(value ? 1 : 0); }
  void Null() { Record(RecordType::ObjectNull); }
  // The string object of `text`, the same object for the same `text` address. `onlyUse` says
  // that nothing else can point at `text` (its shared pointer is the only one): it cannot come
  // again, so it needs no entry in the table of strings written.
  bool String(const std::string& text, bool onlyUse = false);
  // Gives the next queued object its id and writes a reference to it.
  std::int32_t Reference() {
    const std::int32_t id = m_nextId++;
    RecordWithId(RecordType::MemberReference, id);
    return id;
  }
  // An array record; refused over the length limits.
  bool Array(std::int32_t id, std::size_t elementClass, std::size_t length);
  // A run of empty slots; nothing for zero.
  void Nulls(std::int64_t count);

  bool Fail(std::string message);
  const std::string& error() const { return m_error; }

 private:
  // `bytes` more at the end of the message. The string is kept longer than the message so that
  // most writes are plain stores; End trims it.
  char* Room(std::size_t bytes) {
    if (static_cast<std::size_t>(m_limit - m_cursor) < bytes) [[unlikely]]
      Grow(bytes);
    char* at = m_cursor;
    m_cursor += bytes;
    return at;
  }
  void Grow(std::size_t bytes);
  std::size_t Written() const { return static_cast<std::size_t>(m_cursor - m_out->data()); }
  void Byte(std::uint8_t b) { *Room(1) = static_cast<char>(b); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void RecordWithId(RecordType type, std::int32_t id) {
    char* at = Room(5);
    at[0] = static_cast<char>(type);
    StoreInt32(at + 1, id);
  }
  // A length-prefixed string; the caller has checked that the length fits the format.
  void Text(std::string_view text) {
    if (text.size() >= 0x80) return LongText(text);
    char* at = Room(1 + text.size());
    at[0] = static_cast<char>(text.size());
    std::memcpy(at + 1, text.data(), text.size());
  }
  void LongText(std::string_view text);
  void EnsureLibrary();
  // The record that carries the class's member list.
  void FirstOfClass(std::int32_t id, std::size_t cls);

  std::string* m_out = nullptr;
  // Where the next byte goes and where *m_out ends; the string is longer than the message
  // while it grows.
  char* m_cursor = nullptr;
  char* m_limit = nullptr;
  const Schema* m_schema = nullptr;
  std::string_view m_library;
  std::string m_error;

  std::int32_t m_nextId = 0;
  std::int32_t m_libraryId = 0;
  std::int64_t m_totalSlots = 0;
  std::vector<std::int32_t> m_classFirstId;
  ClassRecords m_classRecords;
  IdTable<std::int32_t> m_stringIds;  // by address
  const std::string* m_lastString = nullptr;
  std::int32_t m_lastStringId = 0;
};

struct WriteResult {
  std::optional<std::string> bytes;
  std::string error;  // why the graph cannot be written (never a partial message)
};

// Refuses graphs the format cannot hold or the reader would refuse (wrong member kinds, arrays
// over the limits), and an object referenced twice, since a graph is written as a tree.
WriteResult Write(const Graph& graph, const Schema& schema, std::string_view libraryName);

}  // namespace Nrbf
