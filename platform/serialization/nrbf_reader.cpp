#include "platform/serialization/nrbf_reader.h"

#include <cstring>
#include <unordered_map>

#include "platform/serialization/nrbf_format.h"

namespace Nrbf {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

class Reader {
 public:
  Reader(std::string_view bytes, const Schema& schema) : m_bytes(bytes), m_schema(schema) {}

  ReadResult Run() {
    ReadResult result;
    if (ReadHeader() && ReadRecords() && CheckEnd() && Resolve() && CheckReachable())
      result.graph = std::move(m_graph);
    else
      result.error = m_error;
    return result;
  }

 private:
  enum class Kind { Library, Object, Array, String };
  struct Entity {
    Kind kind;
    std::size_t index;
  };
  // A reference read before its target may exist; checked once the whole message is in.
  struct Fixup {
    std::int32_t id;
    Kind expect;             // Object, Array or String
    std::size_t classIndex;  // Object: its class; Array: its element class
    bool inArray;            // slot of an array, else member of an object
    std::size_t owner;       // index of the object or array
    std::size_t position;    // member or slot index
    std::size_t offset;      // where the reference was read, for the message
  };

  // ---- Bytes

  bool Fail(std::string message) { return FailAt(m_pos, std::move(message)); }
  bool FailAt(std::size_t offset, std::string message) {
    if (m_error.empty()) m_error = "at byte " + std::to_string(offset) + ": " + message;
    return false;
  }
  bool Truncated() { return Fail("the message ends inside a record"); }

  bool Byte(std::uint8_t& out) {
    if (m_pos >= m_bytes.size()) return Truncated();
    out = static_cast<std::uint8_t>(m_bytes[m_pos++]);
    return true;
  }
  bool Int32(std::int32_t& out) {
    if (m_bytes.size() - m_pos < 4) return Truncated();
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t{static_cast<std::uint8_t>(m_bytes[m_pos + i])} << (8 * i);
    m_pos += 4;
    std::memcpy(&out, &value, sizeof out);
    return true;
  }
  bool Bool(bool& out) {
    const std::size_t at = m_pos;
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    if (b > 1) return FailAt(at, "a Boolean byte " + std::to_string(b) + " is neither 0 nor 1");
    out = b == 1;
    return true;
  }
  bool String(std::string& out) {
    const std::size_t at = m_pos;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      if (i == kMaxLengthPrefixBytes) return FailAt(at, "a string length prefix over 5 bytes");
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      length |= std::uint64_t{b & 0x7fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > 0x7fffffffu) return FailAt(at, "a negative string length");
    if (length > m_bytes.size() - m_pos)
      return FailAt(at, "a string of " + std::to_string(length) + " bytes runs past the end");
    out.assign(m_bytes.substr(m_pos, static_cast<std::size_t>(length)));
    m_pos += static_cast<std::size_t>(length);
    return true;
  }
  bool Record(RecordType& out) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    out = static_cast<RecordType>(b);
    return true;
  }
  bool Unexpected(RecordType type, std::string_view where) {
    return FailAt(m_pos - 1, "unexpected record type " + std::to_string(static_cast<int>(type)) +
                                 " " + std::string(where));
  }

  // ---- Ids

  bool Define(std::int32_t id, Entity entity) {
    if (id <= 0) return Fail("the id " + std::to_string(id) + " is not positive");
    if (!m_ids.emplace(id, entity).second)
      return Fail("the id " + std::to_string(id) + " is defined twice");
    return true;
  }
  bool LibraryId(const std::string& what) {
    std::int32_t id = 0;
    if (!Int32(id)) return false;
    auto it = m_ids.find(id);
    if (it == m_ids.end() || it->second.kind != Kind::Library)
      return Fail(what + " names the library id " + std::to_string(id) + ", which is no library");
    return true;
  }

  // ---- Records

  bool ReadHeader() {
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

  bool ReadRecords() {
    for (;;) {
      if (m_pos == m_bytes.size()) return Fail("the message has no message end");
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
          return Unexpected(type, "between objects");
      }
    }
  }

  bool CheckEnd() {
    // The standard reader ignores what follows the end; a file we wrote never has any, so bytes
    // there mean the file is not what it claims to be.
    if (m_pos != m_bytes.size())
      return Fail(std::to_string(m_bytes.size() - m_pos) + " bytes after the message end");
    return true;
  }

  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    return Define(id, {Kind::Library, 0});
  }

  bool ReadClassWithMembersAndTypes() {
    std::int32_t id = 0, count = 0;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    const std::optional<std::size_t> cls = m_schema.Find(name);
    if (!cls) return Fail("unknown class " + Quote(name));
    if (!m_schema.IsComplete(*cls)) return Fail("the class " + Quote(name) + " is not usable");
    const ClassDesc& desc = m_schema.classes()[*cls];
    if (!Int32(count)) return false;
    if (count < 0 || static_cast<std::size_t>(count) != desc.members.size())
      return Fail("the class " + Quote(name) + " has " + std::to_string(count) +
                  " members instead of " + std::to_string(desc.members.size()));
    std::string memberName;
    for (const MemberDesc& member : desc.members) {
      if (!String(memberName)) return false;
      if (memberName != member.name)
        return Fail("the class " + Quote(name) + " has a member " + Quote(memberName) + " where " +
                    Quote(member.name) + " belongs");
    }
    for (const MemberDesc& member : desc.members) {
      std::uint8_t type = 0;
      if (!Byte(type)) return false;
      if (type != static_cast<std::uint8_t>(BinaryTypeOf(member.kind)))
        return Fail("the member " + Quote(name + "." + member.name) + " has the wrong type");
    }
    for (std::size_t m = 0; m < desc.members.size(); ++m) {
      const MemberDesc& member = desc.members[m];
      const std::string what = "the member " + Quote(name + "." + member.name);
      switch (member.kind) {
        case MemberKind::Int32:
        case MemberKind::Boolean: {
          std::uint8_t primitive = 0;
          if (!Byte(primitive)) return false;
          if (primitive != static_cast<std::uint8_t>(PrimitiveTypeOf(member.kind)))
            return Fail(what + " has the wrong primitive type");
          break;
        }
        case MemberKind::String:
          break;
        case MemberKind::Object:
        case MemberKind::Array: {
          std::string typeName;
          if (!String(typeName)) return false;
          if (typeName != m_schema.MemberTypeName(*cls, m))
            return Fail(what + " has the class " + Quote(typeName));
          if (!LibraryId(what)) return false;
          break;
        }
      }
    }
    if (!LibraryId("the class " + Quote(name))) return false;
    if (!Define(id, {Kind::Object, m_graph.objects.size()})) return false;
    m_metadata.emplace(id, *cls);
    return ReadMembers(*cls);
  }

  bool ReadClassWithId() {
    std::int32_t id = 0, metadataId = 0;
    if (!Int32(id) || !Int32(metadataId)) return false;
    auto it = m_metadata.find(metadataId);
    if (it == m_metadata.end())
      return Fail("the metadata id " + std::to_string(metadataId) + " is not a class record");
    if (!Define(id, {Kind::Object, m_graph.objects.size()})) return false;
    return ReadMembers(it->second);
  }

  // The values of the object about to be appended to m_graph.objects.
  bool ReadMembers(std::size_t cls) {
    const ClassDesc& desc = m_schema.classes()[cls];
    const std::size_t self = m_graph.objects.size();
    Object object;
    object.classIndex = cls;
    object.members.reserve(desc.members.size());
    for (std::size_t m = 0; m < desc.members.size(); ++m) {
      const MemberDesc& member = desc.members[m];
      switch (member.kind) {
        case MemberKind::Int32: {
          std::int32_t value = 0;
          if (!Int32(value)) return false;
          object.members.emplace_back(value);
          break;
        }
        case MemberKind::Boolean: {
          bool value = false;
          if (!Bool(value)) return false;
          object.members.emplace_back(value);
          break;
        }
        case MemberKind::String: {
          Value value;
          if (!StringValue(self, m, value)) return false;
          object.members.push_back(std::move(value));
          break;
        }
        case MemberKind::Object:
        case MemberKind::Array: {
          const std::size_t at = m_pos;
          RecordType type{};
          if (!Record(type)) return false;
          if (type == RecordType::ObjectNull) {
            object.members.emplace_back(Null{});
          } else if (type == RecordType::MemberReference) {
            std::int32_t id = 0;
            if (!Int32(id)) return false;
            const Kind expect = member.kind == MemberKind::Object ? Kind::Object : Kind::Array;
            m_fixups.push_back({id, expect, *m_schema.MemberClass(cls, m), false, self, m, at});
            object.members.emplace_back(Null{});
          } else {
            return Unexpected(type, "for the member " + Quote(desc.name + "." + member.name));
          }
          break;
        }
      }
    }
    m_graph.objects.push_back(std::move(object));
    return true;
  }

  bool StringValue(std::size_t self, std::size_t member, Value& out) {
    const std::size_t at = m_pos;
    RecordType type{};
    if (!Record(type)) return false;
    switch (type) {
      case RecordType::ObjectNull:
        out = Null{};
        return true;
      case RecordType::BinaryObjectString: {
        std::int32_t id = 0;
        std::string text;
        if (!Int32(id) || !String(text)) return false;
        if (!Define(id, {Kind::String, m_strings.size()})) return false;
        m_strings.push_back(std::make_shared<const std::string>(std::move(text)));
        out = m_strings.back();
        return true;
      }
      case RecordType::MemberReference: {
        std::int32_t id = 0;
        if (!Int32(id)) return false;
        m_fixups.push_back({id, Kind::String, 0, false, self, member, at});
        out = Null{};
        return true;
      }
      default:
        return Unexpected(type, "for a string member");
    }
  }

  bool ReadArray() {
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
    std::string elementName;
    if (!String(elementName)) return false;
    const std::optional<std::size_t> cls = m_schema.Find(elementName);
    if (!cls) return Fail("an array of the unknown class " + Quote(elementName));
    if (!LibraryId("the array of " + Quote(elementName))) return false;
    const std::size_t self = m_graph.arrays.size();
    if (!Define(id, {Kind::Array, self})) return false;

    Array array;
    array.elementClass = *cls;
    array.length = length;
    std::int32_t filled = 0;
    while (filled < length) {
      const std::size_t at = m_pos;
      RecordType type{};
      if (!Record(type)) return false;
      std::int32_t nulls = 0;
      switch (type) {
        case RecordType::MemberReference: {
          std::int32_t ref = 0;
          if (!Int32(ref)) return false;
          m_fixups.push_back({ref, Kind::Object, *cls, true, self, array.slots.size(), at});
          array.slots.emplace_back(ObjectRef{});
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
          return Unexpected(type, "inside an array of " + Quote(elementName));
      }
      if (nulls <= 0) return FailAt(at, "a null run of " + std::to_string(nulls) + " slots");
      if (nulls > length - filled)
        return FailAt(at, "a null run of " + std::to_string(nulls) + " slots with only " +
                              std::to_string(length - filled) + " left");
      if (!array.slots.empty() && std::holds_alternative<NullRun>(array.slots.back()))
        std::get<NullRun>(array.slots.back()).count += nulls;
      else
        array.slots.emplace_back(NullRun{nulls});
      filled += nulls;
    }
    m_graph.arrays.push_back(std::move(array));
    return true;
  }

  // ---- Whole-message checks

  bool Resolve() {
    std::vector<std::uint8_t> objectRefs(m_graph.objects.size(), 0);
    std::vector<std::uint8_t> arrayRefs(m_graph.arrays.size(), 0);
    for (const Fixup& f : m_fixups) {
      const std::string what = "the reference to id " + std::to_string(f.id);
      auto it = m_ids.find(f.id);
      if (it == m_ids.end()) return FailAt(f.offset, what + " has no object");
      const Entity target = it->second;
      if (target.kind != f.expect)
        return FailAt(f.offset, what + " is to the wrong kind of object");
      if (target.kind == Kind::String) {
        m_graph.objects[f.owner].members[f.position] = m_strings[target.index];
        continue;
      }
      std::vector<std::uint8_t>& counts = target.kind == Kind::Object ? objectRefs : arrayRefs;
      const std::size_t cls = target.kind == Kind::Object
                                  ? m_graph.objects[target.index].classIndex
                                  : m_graph.arrays[target.index].elementClass;
      if (cls != f.classIndex) return FailAt(f.offset, what + " is to an object of another class");
      if (counts[target.index]++ != 0)
        return FailAt(f.offset, "the object " + std::to_string(f.id) + " is referenced twice");
      if (f.inArray)
        m_graph.arrays[f.owner].slots[f.position] = ObjectRef{target.index};
      else if (target.kind == Kind::Object)
        m_graph.objects[f.owner].members[f.position] = ObjectRef{target.index};
      else
        m_graph.objects[f.owner].members[f.position] = ArrayRef{target.index};
    }
    auto root = m_ids.find(m_rootId);
    if (root == m_ids.end() || root->second.kind != Kind::Object)
      return FailAt(0, "the root id " + std::to_string(m_rootId) + " is not an object");
    if (objectRefs[root->second.index] != 0) return FailAt(0, "the root object is referenced");
    m_graph.root = root->second.index;
    return true;
  }

  // Every object must hang from the root; a loop of objects off to the side is refused.
  bool CheckReachable() {
    std::vector<bool> seenObject(m_graph.objects.size(), false);
    std::vector<bool> seenArray(m_graph.arrays.size(), false);
    std::size_t seen = 0;
    std::vector<std::size_t> objects{m_graph.root};
    seenObject[m_graph.root] = true;
    while (!objects.empty()) {
      const std::size_t index = objects.back();
      objects.pop_back();
      ++seen;
      for (const Value& value : m_graph.objects[index].members) {
        if (const auto* ref = std::get_if<ObjectRef>(&value)) {
          if (!seenObject[ref->index]) {
            seenObject[ref->index] = true;
            objects.push_back(ref->index);
          }
        } else if (const auto* array = std::get_if<ArrayRef>(&value)) {
          if (seenArray[array->index]) continue;
          seenArray[array->index] = true;
          ++seen;
          for (const Slot& slot : m_graph.arrays[array->index].slots) {
            if (const auto* element = std::get_if<ObjectRef>(&slot)) {
              if (!seenObject[element->index]) {
                seenObject[element->index] = true;
                objects.push_back(element->index);
              }
            }
          }
        }
      }
    }
    if (seen != m_graph.objects.size() + m_graph.arrays.size())
      return FailAt(0, "some objects do not hang from the root");
    return true;
  }

  std::string_view m_bytes;
  std::size_t m_pos = 0;
  const Schema& m_schema;
  std::string m_error;

  std::int32_t m_rootId = 0;
  std::int64_t m_totalSlots = 0;
  std::unordered_map<std::int32_t, Entity> m_ids;
  std::unordered_map<std::int32_t, std::size_t> m_metadata;  // object id -> class
  std::vector<SharedString> m_strings;
  std::vector<Fixup> m_fixups;
  Graph m_graph;
};

}  // namespace

ReadResult Read(std::string_view bytes, const Schema& schema) {
  return Reader(bytes, schema).Run();
}

}  // namespace Nrbf
