/*
 * Writes a graph as one message in two layers. MessageWriter puts records into a growing buffer
 * and gives out ids, between a Begin that writes the header and an End that cuts the buffer to
 * length. GraphWriter checks the graph against the schema and walks it breadth first from the
 * root: a member or slot holds only a reference, and the object or array behind it is queued to be
 * written later. The first error is kept, and End then empties the output.
 */
#include "platform/serialization/nrbf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Nrbf {

// ---- Bytes

void MessageWriter::Grow(std::size_t bytes) {
  // Resizing may move the buffer, so the count is taken first and the cursor rebuilt from it;
  // pointers from an earlier Room no longer hold. With size 100, 90 written and 50 wanted, the new
  // size is max(200, 396) = 396.
  const std::size_t written = Written();
  m_out->resize(std::max(m_out->size() * 2, written + bytes + 256));
  m_cursor = m_out->data() + written;
  m_limit = m_out->data() + m_out->size();
}

void MessageWriter::LongText(std::string_view text) {
  // Room is taken for the longest prefix, because the real one is known only after the loop.
  char* at = Room(kMaxLengthPrefixBytes + text.size());
  auto length = static_cast<std::uint32_t>(text.size());
  int prefix = 0;
  for (; length >= 0x80; length >>= 7) at[prefix++] = static_cast<char>((length & 0x7f) | 0x80);
  at[prefix++] = static_cast<char>(length);
  std::memcpy(at + prefix, text.data(), text.size());
  // Gives back the prefix bytes not used: a text of 300 bytes needs 2 of them, so with 5 reserved
  // the cursor goes back by 3.
  m_cursor -= kMaxLengthPrefixBytes - prefix;
}

// ---- Records

void MessageWriter::Begin(std::string& out, const Schema& schema, std::string_view library) {
  m_out = &out;
  // Uses all the memory the string already has. Until End, its size says nothing about how much is
  // written; the cursor does.
  out.resize(out.capacity());
  m_cursor = out.data();
  m_limit = out.data() + out.size();
  m_schema = &schema;
  m_library = library;
  m_error.clear();
  m_nextId = kRootId + 1;
  m_libraryId = 0;
  m_totalSlots = 0;
  // 0 means that no object of the class is written yet.
  m_classFirstId.assign(schema.classes().size(), 0);
  // The keys are addresses of strings, which may belong to other strings by the next message.
  m_stringIds.Clear();
  m_lastString = nullptr;
  Record(RecordType::SerializedStreamHeader);
  Int32(kRootId);
  Int32(kHeaderId);
  Int32(kMajorVersion);
  Int32(kMinorVersion);
}

bool MessageWriter::End() {
  // A failed message may be cut off anywhere, so nothing of it is left for the caller.
  if (!m_error.empty()) {
    m_out->clear();
    return false;
  }
  Record(RecordType::MessageEnd);
  m_out->resize(Written());
  return true;
}

bool MessageWriter::Fail(std::string message) {
  if (m_error.empty()) m_error = std::move(message);
  return false;
}

// The standard serializer writes the library just before the first record that names it, and
// gives it the next id at that moment.
void MessageWriter::EnsureLibrary() {
  if (m_libraryId != 0) return;
  m_libraryId = m_nextId++;
  Record(RecordType::BinaryLibrary);
  Int32(m_libraryId);
  Text(m_library);
}

void MessageWriter::FirstOfClass(std::int32_t id, std::size_t cls) {
  // Kept so that later objects of the class can name this record instead of repeating the member
  // list.
  m_classFirstId[cls] = id;
  // Must come before Room: it may write a record of its own, which has to stand ahead of this one,
  // and it sets the library id that the body needs.
  EnsureLibrary();
  const std::string& body = m_classRecords.Body(*m_schema, cls, m_libraryId);
  // The 5 bytes are the record type and the four-byte id.
  char* at = Room(5 + body.size());
  at[0] = static_cast<char>(RecordType::ClassWithMembersAndTypes);
  StoreInt32(at + 1, id);
  std::memcpy(at + 5, body.data(), body.size());
}

// Strings are told apart by address, not by content: two equal strings at different addresses are
// written twice, and a string must stay where it is until the message ends. `onlyUse` promises
// that this one won't come again, so it is not entered in the table.
bool MessageWriter::String(const std::string& text, bool onlyUse) {
  // A shared string often comes again straight after (every default weapon has the same name):
  // that one needs no look-up.
  if (&text == m_lastString) {
    RecordWithId(RecordType::MemberReference, m_lastStringId);
    return true;
  }
  if (onlyUse) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return Fail("a string is too long for the format");
    RecordWithId(RecordType::BinaryObjectString, m_nextId++);
    Text(text);
    return true;
  }
  // Inserted with 0 as a placeholder, so one look-up both tells whether the string is new and
  // gives the place for its id.
  const auto [id, isNew] = m_stringIds.Insert(reinterpret_cast<std::uintptr_t>(&text), 0);
  if (!isNew) {
    RecordWithId(RecordType::MemberReference, *id);
  } else {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return Fail("a string is too long for the format");
    *id = m_nextId++;
    RecordWithId(RecordType::BinaryObjectString, *id);
    Text(text);
  }
  m_lastString = &text;
  m_lastStringId = *id;
  return true;
}

bool MessageWriter::Array(std::int32_t id, std::size_t elementClass, std::size_t length) {
  const ClassDesc& element = m_schema->classes()[elementClass];
  // The scanner has the same two limits, so an array it would refuse for its size is not written.
  if (length > static_cast<std::size_t>(kMaxArrayLength))
    return Fail("an array of " + element.name + " has " + std::to_string(length) +
                " slots, over the limit");
  m_totalSlots += static_cast<std::int64_t>(length);
  if (m_totalSlots > kMaxTotalSlots) return Fail("the arrays hold too many slots in all");
  EnsureLibrary();
  // Type 1, id 4, array type 1, rank 4, length 4 and element type 1 make 15 bytes.
  char* at = Room(15);
  at[0] = static_cast<char>(RecordType::BinaryArray);
  StoreInt32(at + 1, id);
  at[5] = static_cast<char>(kSingleArray);
  StoreInt32(at + 6, 1);  // rank
  StoreInt32(at + 10, static_cast<std::int32_t>(length));
  at[14] = static_cast<char>(BinaryType::Class);
  Text(element.name);
  Int32(m_libraryId);
  return true;
}

void MessageWriter::Nulls(std::int64_t count) {
  // Lets WriteArray call this without asking whether nulls are pending; the scanner refuses a run
  // of 0.
  if (count == 0) return;
  // The shortest form is chosen: 1 slot takes one byte, 2 to 255 take two, and 300 takes five.
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(static_cast<std::int32_t>(count));
  }
}

// ---- The neutral graph

namespace {

// Holds the state for one message. An id of 0 in m_objectIds or m_arrayIds means that nothing
// refers to that entry yet, and an entry is queued at the moment it gets its id.
class GraphWriter {
 public:
  GraphWriter(const Graph& graph, const Schema& schema)
      : m_graph(graph),
        m_schema(schema),
        m_objectIds(graph.objects.size(), 0),
        m_arrayIds(graph.arrays.size(), 0) {}

  WriteResult Run(std::string_view library) {
    WriteResult result;
    std::string out;
    if (Message(out, library))
      result.bytes = std::move(out);
    else
      result.error = m_writer.error();
    return result;
  }

 private:
  struct Pending {
    bool isArray;
    std::size_t index;
  };

  bool Message(std::string& out, std::string_view library) {
    // Returns without End, because before Begin there is no buffer for End to work on.
    if (m_graph.root >= m_graph.objects.size()) return m_writer.Fail("the root is not an object");
    m_writer.Begin(out, m_schema, library);
    m_objectIds[m_graph.root] = kRootId;
    m_queue.push_back({false, m_graph.root});
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
      // Copied, because writing the item may push to m_queue and move its elements; the loop goes
      // by index for the same reason.
      const Pending item = m_queue[head];
      // On failure the loop just stops, and End sees the stored error and returns false.
      if (!(item.isArray ? WriteArray(item.index) : WriteObject(item.index))) break;
    }
    return m_writer.End();
  }

  bool Fail(std::string message) { return m_writer.Fail(std::move(message)); }

  // A reference to an object or array gives it its id and queues it to be written after.
  bool Reference(bool isArray, std::size_t index) {
    std::int32_t& id = isArray ? m_arrayIds[index] : m_objectIds[index];
    // The root has its id from the start, so a reference back to it fails here too, as does any
    // other loop.
    if (id != 0) return Fail("an object is referenced twice");
    id = m_writer.Reference();
    m_queue.push_back({isArray, index});
    return true;
  }

  bool WriteObject(std::size_t index) {
    const Object& object = m_graph.objects[index];
    const std::size_t cls = object.classIndex;
    if (cls >= m_schema.classes().size() || !m_schema.IsComplete(cls))
      return Fail("an object has no usable class");
    const ClassDesc& desc = m_schema.classes()[cls];
    if (object.members.size() != desc.members.size())
      return Fail("an object of " + desc.name + " has the wrong number of members");
    m_writer.Object(m_objectIds[index], cls);
    for (std::size_t m = 0; m < desc.members.size(); ++m)
      if (!WriteValue(cls, m, object.members[m])) return false;
    return true;
  }

  bool WriteValue(std::size_t cls, std::size_t m, const Value& value) {
    const MemberDesc& member = m_schema.classes()[cls].members[m];
    const auto what = [&] { return m_schema.classes()[cls].name + "." + member.name; };
    const bool isNull = std::holds_alternative<Nrbf::Null>(value);
    switch (member.kind) {
      case MemberKind::Int32:
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
          m_writer.Int32(*number);
          return true;
        }
        break;
      case MemberKind::Boolean:
        if (const auto* flag = std::get_if<bool>(&value)) {
          m_writer.Bool(*flag);
          return true;
        }
        break;
      case MemberKind::String: {
        const auto* text = std::get_if<SharedString>(&value);
        // A null pointer inside the value counts as an empty string member, just like Null.
        if (isNull || (text && !*text)) {
          m_writer.Null();
          return true;
        }
        // A use count of 1 means no other value shares this string, so it can skip the id table.
        // An owner outside the graph costs only a look-up.
        if (text) return m_writer.String(**text, text->use_count() == 1);
        break;
      }
      case MemberKind::Object:
        if (isNull) {
          m_writer.Null();
          return true;
        }
        if (const auto* ref = std::get_if<ObjectRef>(&value)) {
          // The index is tested before it is used. MemberClass may be empty, which equals no class
          // index and so ends in the error.
          if (ref->index >= m_graph.objects.size() ||
              m_graph.objects[ref->index].classIndex != m_schema.MemberClass(cls, m))
            return Fail(what() + " refers to an object of another class");
          return Reference(false, ref->index);
        }
        break;
      case MemberKind::Array:
        if (isNull) {
          m_writer.Null();
          return true;
        }
        if (const auto* ref = std::get_if<ArrayRef>(&value)) {
          if (ref->index >= m_graph.arrays.size() ||
              m_graph.arrays[ref->index].elementClass != m_schema.MemberClass(cls, m))
            return Fail(what() + " refers to an array of another class");
          return Reference(true, ref->index);
        }
        break;
    }
    return Fail(what() + " holds a value of the wrong kind");
  }

  bool WriteArray(std::size_t index) {
    const Nrbf::Array& array = m_graph.arrays[index];
    if (array.elementClass >= m_schema.classes().size())
      return Fail("an array has no element class");
    const ClassDesc& element = m_schema.classes()[array.elementClass];
    // Tested before the cast below, which would turn -1 into a huge length.
    if (array.length < 0)
      return Fail("an array of " + element.name + " has " + std::to_string(array.length) +
                  " slots, over the limit");
    if (!m_writer.Array(m_arrayIds[index], array.elementClass,
                        static_cast<std::size_t>(array.length)))
      return false;

    std::int64_t filled = 0;
    std::int64_t nulls = 0;
    // Null runs are gathered until an object or the end comes, so neighbours merge. With length 6
    // and slots of run 2, run 3 and an object, one run of 5 is written, then the reference, and
    // filled reaches 6.
    for (const Slot& slot : array.slots) {
      if (const auto* run = std::get_if<NullRun>(&slot)) {
        if (run->count <= 0) return Fail("an array of " + element.name + " has an empty null run");
        nulls += run->count;
        filled += run->count;
      } else {
        const std::size_t target = std::get<ObjectRef>(slot).index;
        if (target >= m_graph.objects.size() ||
            m_graph.objects[target].classIndex != array.elementClass)
          return Fail("an array of " + element.name + " holds an object of another class");
        // The gathered nulls must go out before the reference, or the object would land in an
        // earlier slot.
        m_writer.Nulls(nulls);
        nulls = 0;
        ++filled;
        if (!Reference(false, target)) return false;
      }
      // Stopping at the first excess keeps the pending nulls within the array's length, so the
      // cast in Nulls can't cut them short; the test after the loop reports the error.
      if (filled > array.length) break;
    }
    if (filled != array.length)
      return Fail("an array of " + element.name + " has slots that do not add up to its length");
    m_writer.Nulls(nulls);
    return true;
  }

  const Graph& m_graph;
  const Schema& m_schema;
  MessageWriter m_writer;
  std::vector<std::int32_t> m_objectIds;
  std::vector<std::int32_t> m_arrayIds;
  std::vector<Pending> m_queue;
};

}  // namespace

WriteResult Write(const Graph& graph, const Schema& schema, std::string_view libraryName) {
  return GraphWriter(graph, schema).Run(libraryName);
}

}  // namespace Nrbf
