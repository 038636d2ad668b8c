#pragma once
// The neutral form of one MS-NRBF message: objects, arrays and strings, with no game types.
// Objects and arrays live in flat lists and refer to each other by index, so no walk over a
// graph read from a file ever needs recursion.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Nrbf {

// Arrays longer than this are refused by the reader and the writer alike.
inline constexpr std::int32_t kMaxArrayLength = 65536;
// All array slots of one message together; bounds what a small file can make a caller allocate.
inline constexpr std::int64_t kMaxTotalSlots = std::int64_t{1} << 20;

// Strings are shared by identity: the writer writes one string object once and refers back to it
// for every later use of the same pointer; the reader hands out one pointer per string id.
using SharedString = std::shared_ptr<const std::string>;

struct Null {};
struct ObjectRef {
  std::size_t index = 0;  // into Graph::objects
};
struct ArrayRef {
  std::size_t index = 0;  // into Graph::arrays
};
using Value = std::variant<Null, std::int32_t, bool, SharedString, ObjectRef, ArrayRef>;

// A run of empty array slots, kept as a count so a short file cannot spell out a huge array.
struct NullRun {
  std::int32_t count = 0;
};
using Slot = std::variant<NullRun, ObjectRef>;

struct Object {
  std::size_t classIndex = 0;  // into Schema::classes
  std::vector<Value> members;  // in the class's member order
};

struct Array {
  std::size_t elementClass = 0;  // into Schema::classes
  std::int32_t length = 0;
  std::vector<Slot> slots;  // adjacent null runs merged by the reader
};

struct Graph {
  std::vector<Object> objects;
  std::vector<Array> arrays;
  std::size_t root = 0;  // into objects
};

// ---- The closed set of classes a caller accepts. Anything else in a file is refused.

enum class MemberKind { Int32, Boolean, String, Object, Array };

struct MemberDesc {
  std::string name;
  MemberKind kind = MemberKind::Int32;
  std::string className;  // Object: its class; Array: its element class
};

struct ClassDesc {
  std::string name;
  std::vector<MemberDesc> members;
};

class Schema {
 public:
  // A member naming a class missing from the list is a set-up error: logged, and any object of
  // that class is then refused by the reader and the writer.
  explicit Schema(std::vector<ClassDesc> classes);

  std::optional<std::size_t> Find(std::string_view className) const {
    const std::uint64_t key = NameKey(className);
    for (std::size_t c = 0; c < m_classes.size(); ++c)
      if (m_nameKeys[c] == key && m_classes[c].name == className) return c;
    return std::nullopt;
  }
  const std::vector<ClassDesc>& classes() const { return m_classes; }
  // The class a member refers to (Object: the class, Array: the element class); nullopt for
  // other kinds and for unresolved names.
  std::optional<std::size_t> MemberClass(std::size_t classIndex, std::size_t member) const;
  // The member's type name as the file spells it: "PlayerData", "EpisodeData[]".
  const std::string& MemberTypeName(std::size_t classIndex, std::size_t member) const;
  bool IsComplete(std::size_t classIndex) const { return m_complete[classIndex]; }
  // The kinds of the class's members, in order.
  const std::vector<MemberKind>& MemberKinds(std::size_t classIndex) const {
    return m_memberKinds[classIndex];
  }
  // What follows the class name in a record that carries the class's members, spelled as the
  // writer spells it, in the parts that come between library ids: part, library id, part,
  // library id, ... The last library id is the class's own.
  const std::vector<std::string>& RecordParts(std::size_t classIndex) const {
    return m_recordParts[classIndex];
  }
  // The class's name with its length prefix, as the writer spells it; empty when another class
  // of the same name comes first, since a look-up by name finds that one.
  const std::string& SpelledName(std::size_t classIndex) const {
    return m_spelledNames[classIndex];
  }
  // The spelled name followed by the first of the record parts: a class record as the writer
  // writes it starts so after its id. Empty when the spelled name is.
  const std::string& RecordHead(std::size_t classIndex) const { return m_recordHeads[classIndex]; }
  // Different for every schema made, so that what a writer keeps for one is never used for
  // another made where it was.
  std::uint64_t serial() const { return m_serial; }
  // Whether a chain of members can lead from a class back to itself. When it cannot, objects
  // read from a file can never form a loop.
  bool CanLoop() const { return m_canLoop; }

 private:
  void FindLoops();
  // The first seven bytes of a name and its length in one number: most names differ in it, so
  // looking a name up mostly compares numbers.
  static std::uint64_t NameKey(std::string_view name) {
    std::uint64_t key = 0;
    if (name.size() >= sizeof key)
      std::memcpy(&key, name.data(), sizeof key);
    else if (!name.empty())
      std::memcpy(&key, name.data(), name.size());
    return (key & 0x00ff'ffff'ffff'ffffull) | (std::uint64_t{name.size()} << 56);
  }

  std::vector<ClassDesc> m_classes;
  std::vector<std::vector<std::optional<std::size_t>>> m_memberClass;
  std::vector<std::vector<std::string>> m_memberTypeName;
  std::vector<std::vector<std::string>> m_recordParts;
  std::vector<std::string> m_spelledNames;
  std::vector<std::string> m_recordHeads;
  std::vector<std::vector<MemberKind>> m_memberKinds;
  std::vector<std::uint64_t> m_nameKeys;
  std::vector<bool> m_complete;
  bool m_canLoop = false;
  std::uint64_t m_serial = 0;
};

// A length-prefixed string at the end of `out`, as the format spells it.
void AppendText(std::string& out, std::string_view text);

}  // namespace Nrbf
