/*
 * Walks a message front to back with one read position, m_at, and checks what it finds against the
 * schema, the ids seen so far and fixed limits. A caller runs Start, ReadHeader, then Next for one
 * record head at a time; it must read an object's members or an array's slots before calling Next
 * again, because Next takes the byte at m_at for a record type. Class records are first compared
 * in bulk with the bytes the schema would give them, and taken apart member by member only on a
 * mismatch. A failed check stores its message in m_error and returns false up the chain.
 */
#include "platform/serialization/nrbf_scanner.h"

#include <cstring>

namespace Nrbf {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string MemberWhat(const ClassDesc& desc, const MemberDesc& member) {
  return "the member " + Quote(desc.name + "." + member.name);
}

}  // namespace

// ---- Bytes

void Scanner::Start(std::string_view bytes, const Schema& schema) {
  // Only pointers are kept, so the bytes and the schema must stay in place until the scan is over,
  // and the bytes for as long as a text view taken from them is in use.
  m_begin = bytes.data();
  m_at = m_begin;
  m_end = m_begin + bytes.size();
  m_schema = &schema;
  m_error.clear();
  m_rootId = 0;
  m_totalSlots = 0;
  for (std::size_t& count : m_counts) count = 0;
  m_ids.Clear();
  m_lastLibrary = 0;
}

bool Scanner::Fail(std::string message) {
  return FailAt(Offset(), std::move(message));
}

bool Scanner::FailAt(std::size_t offset, std::string message) {
  // The first failure wins, so a caller that fails again on the way out can't hide the cause.
  // Returning false lets a check end in one return statement.
  if (m_error.empty()) m_error = "at byte " + std::to_string(offset) + ": " + message;
  return false;
}

bool Scanner::Truncated() {
  return Fail("the message ends inside a record");
}

// Bool leaves the bad byte unread, so the reported offset is that of the byte itself.
bool Scanner::BadBool(std::uint8_t b) {
  return Fail("a Boolean byte " + std::to_string(b) + " is neither 0 nor 1");
}

bool Scanner::UnexpectedForMember(RecordType type, std::size_t cls, std::size_t member) {
  return Unexpected(type, [&] {
    const ClassDesc& desc = m_schema->classes()[cls];
    return "for the member " + Quote(desc.name + "." + desc.members[member].name);
  });
}

// Text comes here with what its short path turns away: no bytes left, a longer prefix, or a length
// past the end. Each prefix byte holds seven bits, lowest first, and its top bit says that another
// follows: AC 02 gives 0x2C + (2 << 7) = 300.
bool Scanner::LongText(std::string_view& out) {
  const std::size_t at = Offset();
  std::uint64_t length = 0;
  if (m_at != m_end && static_cast<std::uint8_t>(*m_at) < 0x80) {
    length = static_cast<std::uint8_t>(*m_at++);  // the usual one-byte length
  } else {
    for (int i = 0;; ++i) {
      // Tested before a sixth byte is read, so at most 35 bits are gathered and the 64-bit length
      // can't overflow.
      if (i == kMaxLengthPrefixBytes)
        return Refuse(at, [] { return std::string("a string length prefix over 5 bytes"); });
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      length |= std::uint64_t{b & 0x7fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
  }
  // Five prefix bytes can hold more than a signed 32-bit length, which is what the format allows.
  if (length > 0x7fffffffu)
    return Refuse(at, [] { return std::string("a negative string length"); });
  // Compared with the bytes left before m_at moves, so no pointer is ever formed past the end.
  if (length > static_cast<std::size_t>(m_end - m_at))
    return Refuse(at, [length] {
      return "a string of " + std::to_string(length) + " bytes runs past the end";
    });
  out = std::string_view(m_at, static_cast<std::size_t>(length));
  m_at += length;
  return true;
}

// ---- Ids

bool Scanner::BadId(std::int32_t id, bool twice) {
  // Define sends both cases here. Libraries, objects, arrays and strings share one id table, so an
  // id given to a string can't come again for an object.
  return Fail("the id " + std::to_string(id) + (twice ? " is defined twice" : " is not positive"));
}

// `what` makes the name of the record for the message; it runs only when the id is wrong.
template <class What>
bool Scanner::LibraryId(What what) {
  std::int32_t id = 0;
  if (!Int32(id)) return false;
  // Looks only at ids defined so far, so a library record has to come before the first record that
  // names it.
  if (!IsLibrary(id))
    return Refuse(Offset(), [&] {
      return what() + " names the library id " + std::to_string(id) + ", which is no library";
    });
  return true;
}

// ---- Records

bool Scanner::ReadHeader() {
  RecordType type{};
  if (!ReadRecordType(type)) return false;
  // Offset 0 is given outright, because the type byte is already read and Offset() would say 1.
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

bool Scanner::NoMessageEnd() {
  return Fail("the message has no message end");
}

bool Scanner::UnexpectedBetweenObjects(RecordType type) {
  return Unexpected(type, [] { return std::string("between objects"); });
}

bool Scanner::UnexpectedForString(RecordType type) {
  return Unexpected(type, [] { return std::string("for a string member"); });
}

bool Scanner::ReadLibrary() {
  std::int32_t id = 0;
  std::string_view name;
  std::size_t index = 0;
  if (!Int32(id) || !Text(name)) return false;
  if (!Define(id, Kind::Library, false, 0, index)) return false;
  // Set only after Define has accepted the id, because IsLibrary takes this id without a look-up.
  m_lastLibrary = id;
  return true;
}

// The class a record names: `expected` when the name is spelled as the writer spells it.
bool Scanner::ClassName(std::size_t expected, std::size_t& cls, std::string_view& name) {
  // The expected class is only a hint: if the bytes differ, the name is read the ordinary way and
  // may be another class of the schema. An unknown name still returns true, with cls set to
  // kNoClass, and the caller words the error.
  if (expected != kNoClass) {
    const std::string& spelled = m_schema->SpelledName(expected);
    if (!spelled.empty() && static_cast<std::size_t>(m_end - m_at) >= spelled.size() &&
        std::memcmp(m_at, spelled.data(), spelled.size()) == 0) {
      const std::size_t length = m_schema->classes()[expected].name.size();
      // The spelling is the length prefix and then the name, so the name is its tail. "Item" is
      // spelled in 5 bytes, 04 and four letters, and the view starts at 5 - 4 = 1.
      name = std::string_view(m_at + spelled.size() - length, length);
      m_at += spelled.size();
      cls = expected;
      return true;
    }
  }
  if (!Text(name)) return false;
  const std::optional<std::size_t> found = m_schema->Find(name);
  cls = found.value_or(kNoClass);
  return true;
}

// The record of the expected class spelled exactly as the writer spells it, skipped whole.
bool Scanner::SkipCanonicalClassRecord(std::size_t expected) {
  // An incomplete class is left to the slower path, which refuses it with a message.
  if (expected == kNoClass || !m_schema->IsComplete(expected)) return false;
  // Most files have one library, named by every part: the whole record in one comparison.
  if (m_lastLibrary != 0 && !m_schema->SpelledName(expected).empty()) {
    const std::string& body = m_classRecords.Body(*m_schema, expected, m_lastLibrary);
    if (static_cast<std::size_t>(m_end - m_at) >= body.size() &&
        std::memcmp(m_at, body.data(), body.size()) == 0) {
      m_at += body.size();
      return true;
    }
  }
  // The second try serves records that name some other library. The head reaches from the class
  // name to the first library id, so the parts go on from 1.
  const std::string& head = m_schema->RecordHead(expected);
  if (head.empty() || static_cast<std::size_t>(m_end - m_at) < head.size() ||
      std::memcmp(m_at, head.data(), head.size()) != 0)
    return false;
  const char* const start = m_at;
  m_at += head.size();
  if (SkipCanonicalRecordParts(expected, 1)) return true;
  // The caller reads the class name again from here, so the head must be given back.
  m_at = start;
  return false;
}

bool Scanner::ReadClassWithMembersAndTypes(Record& out, std::size_t expected) {
  if (SkipCanonicalClassRecord(expected)) {
    out.type = Record::Type::Object;
    out.classIndex = expected;
    return Define(out.id, Kind::Object, true, expected, out.index);
  }
  std::int32_t count = 0;
  std::string_view name;
  std::size_t found = kNoClass;
  if (!ClassName(expected, found, name)) return false;
  const std::optional<std::size_t> cls =
      found == kNoClass ? std::nullopt : std::optional<std::size_t>(found);
  if (!cls) return Fail("unknown class " + Quote(name));
  if (!m_schema->IsComplete(*cls)) return Fail("the class " + Quote(name) + " is not usable");
  out.type = Record::Type::Object;
  out.classIndex = *cls;
  const ClassDesc& desc = m_schema->classes()[*cls];
  // The name is already read, so the comparison starts with part 0, the member count. When it
  // fails m_at has not moved, and the checks below read the same bytes.
  if (!SkipCanonicalRecordParts(*cls, 0)) {
    if (!Int32(count)) return false;
    if (count < 0 || static_cast<std::size_t>(count) != desc.members.size())
      return Fail("the class " + Quote(name) + " has " + std::to_string(count) +
                  " members instead of " + std::to_string(desc.members.size()));
    // The record lists all names, then all type bytes, then the extra information, hence separate
    // passes. The order must be the schema's, because the values that follow carry no names.
    for (const MemberDesc& member : desc.members) {
      std::string_view memberName;
      if (!Text(memberName)) return false;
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
    if (!ReadMemberTypes(*cls, name)) return false;
  }
  // Defined last, once the whole record has passed. The true marks this object as one that later
  // ClassWithId records may name instead of repeating the member list.
  return Define(out.id, Kind::Object, true, *cls, out.index);
}

// A class record spelled as the writer spells it is checked part by part, a comparison each;
// any other spelling is left for the member by member checks, which also say what is wrong.
bool Scanner::SkipCanonicalRecordParts(std::size_t cls, std::size_t first) {
  // A local position is moved and stored only after a full match. Library ids differ between
  // messages, so they are looked up between the parts instead of compared. An Int32 and an Object
  // member give two parts: one from the count to the type name, and an empty one before the
  // class's own library id.
  const char* at = m_at;
  const std::vector<std::string>& parts = m_schema->RecordParts(cls);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const std::string& part = parts[p];
    // The bytes of an earlier part are already passed but its library id is not, so the id check
    // below runs for that part too.
    if (p >= first) {
      if (static_cast<std::size_t>(m_end - at) < part.size() ||
          std::memcmp(at, part.data(), part.size()) != 0)
        return false;
      at += part.size();
    }
    if (m_end - at < 4) return false;
    if (!IsLibrary(LoadInt32(at))) return false;
    at += 4;
  }
  m_at = at;
  return true;
}

// The extra information of each member type, then the class's library.
bool Scanner::ReadMemberTypes(std::size_t cls, std::string_view name) {
  const ClassDesc& desc = m_schema->classes()[cls];
  for (std::size_t m = 0; m < desc.members.size(); ++m) {
    const MemberDesc& member = desc.members[m];
    // Each case must take exactly the bytes that RecordPartsOf spells for that kind, or the next
    // member would be read from the wrong place.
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
        if (!Text(typeName)) return false;
        if (typeName != m_schema->MemberTypeName(cls, m))
          return Fail(MemberWhat(desc, member) + " has the class " + Quote(typeName));
        if (!LibraryId([&] { return MemberWhat(desc, member); })) return false;
        break;
      }
    }
  }
  return LibraryId([&] { return "the class " + Quote(name); });
}

bool Scanner::NoClassRecord(std::int32_t metadataId) {
  return Fail("the metadata id " + std::to_string(metadataId) + " is not a class record");
}

bool Scanner::ReadArray(Record& out, std::size_t expected) {
  std::int32_t rank = 0;
  std::uint8_t arrayType = 0, elementType = 0;
  if (!Byte(arrayType)) return false;
  if (arrayType != kSingleArray) return Fail("only single-dimension arrays are supported");
  if (!Int32(rank)) return false;
  if (rank != 1) return Fail("an array of rank " + std::to_string(rank));
  if (!Int32(out.length)) return false;
  if (out.length < 0) return Fail("a negative array length");
  // The length can't be checked against the bytes left, because a null run of a few bytes may
  // stand for many slots. This limit bounds what a reader has to make room for.
  if (out.length > kMaxArrayLength)
    return Fail("an array of " + std::to_string(out.length) + " slots is over the limit");
  m_totalSlots += out.length;
  // Arrays that each keep to their own limit can still add up, so the sum over the message is
  // bounded as well.
  if (m_totalSlots > kMaxTotalSlots) return Fail("the arrays hold too many slots in all");
  if (!Byte(elementType)) return false;
  if (elementType != static_cast<std::uint8_t>(BinaryType::Class))
    return Fail("only arrays of class elements are supported");
  std::size_t found = kNoClass;
  if (!ClassName(expected, found, out.elementName)) return false;
  const std::optional<std::size_t> cls =
      found == kNoClass ? std::nullopt : std::optional<std::size_t>(found);
  if (!cls) return Fail("an array of the unknown class " + Quote(out.elementName));
  if (!LibraryId([&] { return "the array of " + Quote(out.elementName); })) return false;
  out.type = Record::Type::Array;
  out.classIndex = *cls;
  return Define(out.id, Kind::Array, false, *cls, out.index);
}

// ---- Values

// A run of empty slots, with what may be wrong with it.
bool Scanner::NullRun(RecordType type, std::int32_t left, std::string_view elementName,
                      SlotValue& out) {
  std::int32_t nulls = 0;
  switch (type) {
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
  // Zero must be refused, because SlotValue uses nulls == 0 to mean a reference.
  if (nulls <= 0)
    return Refuse(out.offset,
                  [nulls] { return "a null run of " + std::to_string(nulls) + " slots"; });
  // With 3 slots left a run of 4 is refused, and so is a single ObjectNull once none are left.
  if (nulls > left)
    return Refuse(out.offset, [&] {
      return "a null run of " + std::to_string(nulls) + " slots with only " + std::to_string(left) +
             " left";
    });
  out.nulls = nulls;
  return true;
}

}  // namespace Nrbf
