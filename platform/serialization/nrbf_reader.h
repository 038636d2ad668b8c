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

#include "platform/serialization/nrbf_graph.h"
#include "platform/serialization/nrbf_message.h"
#include "platform/serialization/nrbf_scanner.h"

namespace Nrbf {

// Keeps its tables from one message to the next, so reading again allocates nothing new once it
// has seen a message as large.
class Reader {
 public:
  // True when `bytes` hold a message `schema` accepts; message() then holds it until the next
  // Read, with strings pointing into `bytes`. Otherwise error() says why, with the byte offset.
  bool Read(std::string_view bytes, const Schema& schema);
  const Message& message() const { return m_message; }
  const std::string& error() const { return m_scan.error(); }

 private:
  using Kind = Scanner::Kind;
  using Entity = Scanner::Entity;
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

  bool ReadRecords();
  bool ReadMembers(std::size_t cls);
  bool ReadSlots(const Scanner::Record& array);

  bool Resolve();
  bool CheckTree();
  bool CheckReferenced();
  std::optional<std::size_t> NextChild(Visit& visit) const;

  Scanner m_scan;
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
