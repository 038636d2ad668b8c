/*
 * Turns the scanner's stream of records into flat tables, then checks the message as a whole. The
 * first pass appends objects, arrays and strings and notes each reference as a fixup, since its
 * target may come later. Resolve then replaces the placeholders with table indices, and CheckTree
 * follows those from the root. The free Read copies the finished tables into a Graph that owns its
 * text.
 */
#include "platform/serialization/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Nrbf {

bool Reader::Read(std::string_view bytes, const Schema& schema) {
  m_scan.Start(bytes, schema);
  m_fixups.clear();
  m_message.root = 0;
  m_message.objects.clear();
  m_message.arrays.clear();
  m_message.cells.clear();
  m_message.slots.clear();
  m_message.strings.clear();
  // The order matters: Resolve needs every id to be known, and CheckTree follows indices that are
  // placeholders until Resolve has run. The first failing step ends the read.
  return m_scan.ReadHeader() && ReadRecords() && Resolve() && CheckTree();
}

bool Reader::ReadRecords() {
  // The scanner moves forward through the bytes, so a record's members or slots must be consumed
  // before Next is asked for another record.
  for (;;) {
    Scanner::Record record;
    if (!m_scan.Next(record)) return false;
    switch (record.type) {
      case Scanner::Record::Type::MessageEnd:
        return true;
      case Scanner::Record::Type::Object:
        if (!ReadMembers(record.classIndex)) return false;
        break;
      case Scanner::Record::Type::Array:
        if (!ReadSlots(record)) return false;
        break;
    }
  }
}

// The values of the object about to be appended to the message's objects.
bool Reader::ReadMembers(std::size_t cls) {
  const Schema& schema = m_scan.schema();
  const std::vector<MemberKind>& kinds = schema.MemberKinds(cls);
  // The entry goes in before its cells, so the current cell count is its start. Each member below
  // adds exactly one cell, null or not: with 5 cells present and 3 members, the object owns cells
  // 5 to 7.
  m_message.objects.emplace_back(cls, m_message.cells.size(), kinds.size());
  for (std::size_t m = 0; m < kinds.size(); ++m) {
    switch (kinds[m]) {
      case MemberKind::Int32: {
        std::int32_t value = 0;
        if (!m_scan.Int32(value)) return false;
        m_message.cells.emplace_back(Cell::Kind::Int32, value, 0);
        break;
      }
      case MemberKind::Boolean: {
        bool value = false;
        if (!m_scan.Bool(value)) return false;
        m_message.cells.emplace_back(Cell::Kind::Boolean, value ? 1 : 0, 0);
        break;
      }
      case MemberKind::String: {
        Scanner::StringValue value;
        if (!m_scan.StringMember(value)) return false;
        if (value.type == Scanner::StringValue::Type::Text) {
          // The cell takes the index the scanner gave, so each new text must be pushed exactly
          // once to keep the table in step with that numbering.
          m_message.strings.push_back(value.text);
          m_message.cells.emplace_back(Cell::Kind::String, 0, value.index);
          break;
        }
        // The fixup records the cell count before the append, which is the position of the
        // placeholder added next. A null string gets the same empty cell but no fixup, so it stays
        // Null. The class index 0 is a filler that Resolve does not look at for strings.
        if (value.type == Scanner::StringValue::Type::Reference)
          m_fixups.emplace_back(value.id, Kind::String, false, 0, m_message.cells.size(),
                                value.offset);
        m_message.cells.emplace_back();
        break;
      }
      case MemberKind::Object:
      case MemberKind::Array: {
        Scanner::Link link;
        if (!m_scan.LinkMember(cls, m, link)) return false;
        // The class the member is declared with travels with the fixup, because the target's own
        // class may not be known yet. The dereference needs a resolved member class.
        if (link.isReference)
          m_fixups.emplace_back(link.id,
                                kinds[m] == MemberKind::Object ? Kind::Object : Kind::Array, false,
                                static_cast<std::uint32_t>(*schema.MemberClass(cls, m)),
                                m_message.cells.size(), link.offset);
        m_message.cells.emplace_back();
        break;
      }
    }
  }
  return true;
}

// The slots of the array about to be appended to the message's arrays.
bool Reader::ReadSlots(const Scanner::Record& array) {
  const std::size_t first = m_message.slots.size();
  // Counts slots covered, not entries stored. For length 5, an object, runs of 2 and 1 nulls and
  // another object take filled through 1, 3, 4 and 5 and leave three entries: object, 3 nulls,
  // object.
  for (std::int32_t filled = 0; filled < array.length;) {
    Scanner::SlotValue slot;
    if (!m_scan.Slot(array.length - filled, array.elementName, slot)) return false;
    if (slot.nulls == 0) {
      m_fixups.emplace_back(slot.id, Kind::Object, true,
                            static_cast<std::uint32_t>(array.classIndex), m_message.slots.size(),
                            slot.offset);
      m_message.slots.emplace_back();
      ++filled;
      continue;
    }
    // All arrays share one slot table, so the size check keeps a leading null run from being
    // merged into the last run of the array before.
    if (m_message.slots.size() > first && m_message.slots.back().nulls > 0)
      m_message.slots.back().nulls += slot.nulls;
    else
      m_message.slots.emplace_back(slot.nulls, 0);
    filled += slot.nulls;
  }
  m_message.arrays.emplace_back(array.classIndex, array.length, first,
                                m_message.slots.size() - first);
  return true;
}

// ---- Whole-message checks

bool Reader::Resolve() {
  const Entity* root = m_scan.Find(m_scan.rootId());
  if (!root || root->kind != Kind::Object)
    return m_scan.FailAt(0, "the root id " + std::to_string(m_scan.rootId()) + " is not an object");
  m_message.root = root->index;
  const std::size_t objects = m_message.objects.size();
  // Nodes are numbered with objects first and arrays after them: with 3 objects and 2 arrays, the
  // second array is node 4. The root is marked by hand because a reference to it is refused below.
  m_referenced.assign(objects + m_message.arrays.size(), 0);
  m_referenced[m_message.root] = 1;
  for (const Fixup& f : m_fixups) {
    const Entity* target = m_scan.Find(f.id);
    if (!target)
      return m_scan.Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " has no object";
      });
    // The kind is checked before the index is used, since the same number means a different table
    // for each kind.
    if (target->kind != f.expect)
      return m_scan.Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " is to the wrong kind of object";
      });
    // Strings have no class and are not nodes, so they skip the class check and the referenced
    // marks.
    if (target->kind == Kind::String) {
      m_message.cells[f.position] = {Cell::Kind::String, 0, target->index};
      continue;
    }
    const bool isObject = target->kind == Kind::Object;
    // The classes must be equal; for an array this compares element classes.
    if (target->classIndex != f.classIndex)
      return m_scan.Refuse(f.offset, [&] {
        return "the reference to id " + std::to_string(f.id) + " is to an object of another class";
      });
    if (isObject && target->index == m_message.root)
      return m_scan.Refuse(0, [] { return std::string("the root object is referenced"); });
    m_referenced[isObject ? target->index : objects + target->index] = 1;
    // The position counts in slots or in cells depending on inSlot. A slot only needs its object,
    // as its null count is already 0, while a cell is replaced whole because its placeholder is
    // Null.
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
      // The cursor moves past the cell before the return, so the next call with this visit resumes
      // after the child just given.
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
  // The walk is needed only when the schema allows a loop; otherwise the marks left by Resolve
  // answer the question.
  if (!m_scan.schema().CanLoop()) return CheckReferenced();
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  const std::size_t nodes = m_message.objects.size() + m_message.arrays.size();
  m_walkState.assign(nodes, kUnseen);
  m_walk.clear();
  m_walk.push_back({m_message.root, 0});
  m_walkState[m_message.root] = kOnPath;
  std::size_t seen = 1;
  while (!m_walk.empty()) {
    // The cursor is advanced inside the stack entry itself, and the child comes back by value, so
    // the push below may move the stack's storage.
    const std::optional<std::size_t> child = NextChild(m_walk.back());
    if (!child) {
      m_walkState[m_walk.back().node] = kDone;
      m_walk.pop_back();
      continue;
    }
    // Nodes marked kOnPath are exactly those on the stack, so meeting one means the child leads
    // back to itself.
    if (m_walkState[*child] == kOnPath) return m_scan.FailAt(0, "the references form a loop");
    if (m_walkState[*child] == kDone) continue;  // shared with an earlier member
    m_walkState[*child] = kOnPath;
    m_walk.push_back({*child, 0});
    ++seen;
  }
  // Each node is counted once, when first reached. This also catches two objects that refer only
  // to each other: both are marked as referenced, yet the walk from the root never counts them.
  if (seen != nodes) return m_scan.FailAt(0, "some objects do not hang from the root");
  return true;
}

// When no class can lead back to itself, an object hangs from the root exactly when something
// refers to it: its referrers, their referrers and so on end at an object nobody refers to, and
// the root is the only one.
bool Reader::CheckReferenced() {
  // With 2 objects and 1 array, marks of 1, 1, 0 mean that nothing refers to the array, so the
  // message is refused.
  if (std::find(m_referenced.begin(), m_referenced.end(), 0) != m_referenced.end())
    return m_scan.FailAt(0, "some objects do not hang from the root");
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
  // One shared string is made per table entry, so cells with the same index share a pointer and
  // keep the string's identity. The text is copied, so the graph can outlive the bytes.
  for (std::string_view text : message.strings)
    strings.push_back(std::make_shared<const std::string>(text));

  Graph& graph = result.graph.emplace();
  graph.root = message.root;
  graph.objects.reserve(message.objects.size());
  // Objects and arrays are appended in table order, so the message's indices hold unchanged in the
  // graph, even for a target not yet built.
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
          // The comparison yields a bool, which selects the variant's bool alternative; the bare
          // number would be stored as an Int32.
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
      // A run stays one slot holding its count, so an array can have fewer slots than its length.
      if (slot.nulls > 0)
        array.slots.emplace_back(NullRun{slot.nulls});
      else
        array.slots.emplace_back(ObjectRef{slot.object});
    }
  }
  return result;
}

}  // namespace Nrbf
