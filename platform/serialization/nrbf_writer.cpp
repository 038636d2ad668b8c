#include "platform/serialization/nrbf_writer.h"

#include <limits>
#include <unordered_map>

#include "platform/serialization/nrbf_format.h"

namespace Nrbf {
namespace {

class Writer {
 public:
  Writer(const Graph& graph, const Schema& schema, std::string_view library)
      : m_graph(graph),
        m_schema(schema),
        m_library(library),
        m_objectIds(graph.objects.size(), 0),
        m_arrayIds(graph.arrays.size(), 0),
        m_classFirstId(schema.classes().size(), 0) {}

  WriteResult Run() {
    WriteResult result;
    if (Message())
      result.bytes = std::move(m_out);
    else
      result.error = m_error;
    return result;
  }

 private:
  struct Pending {
    bool isArray;
    std::size_t index;
  };

  bool Fail(std::string message) {
    if (m_error.empty()) m_error = std::move(message);
    return false;
  }

  // ---- Bytes

  void Byte(std::uint8_t b) { m_out.push_back(static_cast<char>(b)); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  bool String(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return Fail("a string is too long for the format");
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    m_out.append(text);
    return true;
  }

  // ---- Ids

  std::int32_t NextId() { return m_nextId++; }

  // The standard serializer writes the library just before the first record that names it, and
  // gives it the next id at that moment.
  void EnsureLibrary() {
    if (m_libraryId != 0) return;
    m_libraryId = NextId();
    Record(RecordType::BinaryLibrary);
    Int32(m_libraryId);
    String(m_library);
  }

  // A reference to an object or array gives it its id and queues it to be written after.
  bool Reference(bool isArray, std::size_t index) {
    std::int32_t& id = isArray ? m_arrayIds[index] : m_objectIds[index];
    if (id != 0) return Fail("an object is referenced twice");
    id = NextId();
    m_queue.push_back({isArray, index});
    Record(RecordType::MemberReference);
    Int32(id);
    return true;
  }

  // ---- Records

  bool Message() {
    if (m_graph.root >= m_graph.objects.size()) return Fail("the root is not an object");
    m_objectIds[m_graph.root] = NextId();
    m_queue.push_back({false, m_graph.root});
    Record(RecordType::SerializedStreamHeader);
    Int32(m_objectIds[m_graph.root]);
    Int32(kHeaderId);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
      const Pending item = m_queue[head];
      if (!(item.isArray ? WriteArray(item.index) : WriteObject(item.index))) return false;
    }
    Record(RecordType::MessageEnd);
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
    const std::int32_t id = m_objectIds[index];
    if (m_classFirstId[cls] != 0) {
      Record(RecordType::ClassWithId);
      Int32(id);
      Int32(m_classFirstId[cls]);
    } else {
      m_classFirstId[cls] = id;
      EnsureLibrary();
      WriteClassHeader(id, cls);
    }
    for (std::size_t m = 0; m < desc.members.size(); ++m)
      if (!WriteValue(cls, m, object.members[m])) return false;
    return true;
  }

  void WriteClassHeader(std::int32_t id, std::size_t cls) {
    const ClassDesc& desc = m_schema.classes()[cls];
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(id);
    String(desc.name);
    Int32(static_cast<std::int32_t>(desc.members.size()));
    for (const MemberDesc& member : desc.members) String(member.name);
    for (const MemberDesc& member : desc.members)
      Byte(static_cast<std::uint8_t>(BinaryTypeOf(member.kind)));
    for (std::size_t m = 0; m < desc.members.size(); ++m) {
      switch (desc.members[m].kind) {
        case MemberKind::Int32:
        case MemberKind::Boolean:
          Byte(static_cast<std::uint8_t>(PrimitiveTypeOf(desc.members[m].kind)));
          break;
        case MemberKind::String:
          break;
        case MemberKind::Object:
        case MemberKind::Array:
          String(m_schema.MemberTypeName(cls, m));
          Int32(m_libraryId);
          break;
      }
    }
    Int32(m_libraryId);
  }

  bool WriteValue(std::size_t cls, std::size_t m, const Value& value) {
    const MemberDesc& member = m_schema.classes()[cls].members[m];
    const std::string what = m_schema.classes()[cls].name + "." + member.name;
    const bool isNull = std::holds_alternative<Null>(value);
    switch (member.kind) {
      case MemberKind::Int32:
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
          Int32(*number);
          return true;
        }
        break;
      case MemberKind::Boolean:
        if (const auto* flag = std::get_if<bool>(&value)) {
          Byte(*flag ? 1 : 0);
          return true;
        }
        break;
      case MemberKind::String: {
        const auto* text = std::get_if<SharedString>(&value);
        if (isNull || (text && !*text)) {
          Record(RecordType::ObjectNull);
          return true;
        }
        if (text) return WriteString(*text);
        break;
      }
      case MemberKind::Object:
        if (isNull) {
          Record(RecordType::ObjectNull);
          return true;
        }
        if (const auto* ref = std::get_if<ObjectRef>(&value)) {
          if (ref->index >= m_graph.objects.size() ||
              m_graph.objects[ref->index].classIndex != m_schema.MemberClass(cls, m))
            return Fail(what + " refers to an object of another class");
          return Reference(false, ref->index);
        }
        break;
      case MemberKind::Array:
        if (isNull) {
          Record(RecordType::ObjectNull);
          return true;
        }
        if (const auto* ref = std::get_if<ArrayRef>(&value)) {
          if (ref->index >= m_graph.arrays.size() ||
              m_graph.arrays[ref->index].elementClass != m_schema.MemberClass(cls, m))
            return Fail(what + " refers to an array of another class");
          return Reference(true, ref->index);
        }
        break;
    }
    return Fail(what + " holds a value of the wrong kind");
  }

  bool WriteString(const SharedString& text) {
    auto [it, isNew] = m_stringIds.try_emplace(text.get(), 0);
    if (!isNew) {
      Record(RecordType::MemberReference);
      Int32(it->second);
      return true;
    }
    it->second = NextId();
    Record(RecordType::BinaryObjectString);
    Int32(it->second);
    return String(*text);
  }

  bool WriteArray(std::size_t index) {
    const Array& array = m_graph.arrays[index];
    if (array.elementClass >= m_schema.classes().size())
      return Fail("an array has no element class");
    const ClassDesc& element = m_schema.classes()[array.elementClass];
    if (array.length < 0 || array.length > kMaxArrayLength)
      return Fail("an array of " + element.name + " has " + std::to_string(array.length) +
                  " slots, over the limit");
    m_totalSlots += array.length;
    if (m_totalSlots > kMaxTotalSlots) return Fail("the arrays hold too many slots in all");
    EnsureLibrary();
    Record(RecordType::BinaryArray);
    Int32(m_arrayIds[index]);
    Byte(kSingleArray);
    Int32(1);
    Int32(array.length);
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(element.name);
    Int32(m_libraryId);

    std::int64_t filled = 0;
    std::int64_t nulls = 0;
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
        WriteNulls(nulls);
        nulls = 0;
        ++filled;
        if (!Reference(false, target)) return false;
      }
      if (filled > array.length) break;
    }
    if (filled != array.length)
      return Fail("an array of " + element.name + " has slots that do not add up to its length");
    WriteNulls(nulls);
    return true;
  }

  void WriteNulls(std::int64_t count) {
    if (count == 0) return;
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

  const Graph& m_graph;
  const Schema& m_schema;
  std::string_view m_library;
  std::string m_out;
  std::string m_error;

  std::int32_t m_nextId = 1;
  std::int32_t m_libraryId = 0;
  std::int64_t m_totalSlots = 0;
  std::vector<std::int32_t> m_objectIds;
  std::vector<std::int32_t> m_arrayIds;
  std::vector<std::int32_t> m_classFirstId;
  std::unordered_map<const std::string*, std::int32_t> m_stringIds;
  std::vector<Pending> m_queue;
};

}  // namespace

WriteResult Write(const Graph& graph, const Schema& schema, std::string_view libraryName) {
  return Writer(graph, schema, libraryName).Run();
}

}  // namespace Nrbf
