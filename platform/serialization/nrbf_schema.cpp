/*
 * Turns class descriptions into tables looked up by class and member index, among them the exact
 * bytes a class record has between its library ids. The constructor fills them class by class,
 * with RecordPartsOf making the bytes, and then has FindLoops test whether classes can refer back
 * to themselves. A member naming an unknown class is logged and marks its class incomplete, yet
 * its entries are still made, so the indexes stay in step.
 */
#include <atomic>

#include "platform/core/log.h"
#include "platform/serialization/nrbf_format.h"
#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

void AppendText(std::string& out, std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits go out at a time, lowest first: 300 is 0x12C, so AC is written and then 02.
  for (; length >= 0x80; length >>= 7) out.push_back(static_cast<char>((length & 0x7f) | 0x80));
  out.push_back(static_cast<char>(length));
  out.append(text);
}

namespace {

// Atomic, so that schemas made on different threads get different serial numbers; the first gets
// 1.
std::atomic<std::uint64_t> g_schemasMade{0};

std::vector<std::string> RecordPartsOf(const ClassDesc& desc,
                                       const std::vector<std::string>& typeNames) {
  // A part ends wherever a library id belongs, since that id is known only per message. There is
  // one part more than there are Object and Array members, and the last may be empty.
  std::vector<std::string> parts(1, std::string(4, '\0'));
  StoreInt32(parts[0].data(), static_cast<std::int32_t>(desc.members.size()));
  for (const MemberDesc& member : desc.members) AppendText(parts[0], member.name);
  for (const MemberDesc& member : desc.members)
    parts[0].push_back(static_cast<char>(BinaryTypeOf(member.kind)));
  for (std::size_t m = 0; m < desc.members.size(); ++m) {
    switch (desc.members[m].kind) {
      case MemberKind::Int32:
      case MemberKind::Boolean:
        parts.back().push_back(static_cast<char>(PrimitiveTypeOf(desc.members[m].kind)));
        break;
      case MemberKind::String:
        break;
      case MemberKind::Object:
      case MemberKind::Array:
        AppendText(parts.back(), typeNames[m]);
        parts.emplace_back();  // the member's library id comes first
        break;
    }
  }
  return parts;
}

}  // namespace

Schema::Schema(std::vector<ClassDesc> classes)
    : m_classes(std::move(classes)), m_serial(++g_schemasMade) {
  // Made for the whole list first, because a member may name a class that comes later.
  for (const ClassDesc& desc : m_classes) m_nameKeys.push_back(NameKey(desc.name));
  m_memberClass.resize(m_classes.size());
  m_memberTypeName.resize(m_classes.size());
  m_memberKinds.resize(m_classes.size());
  m_complete.assign(m_classes.size(), true);
  for (std::size_t c = 0; c < m_classes.size(); ++c) {
    for (const MemberDesc& member : m_classes[c].members) {
      std::optional<std::size_t> target;
      std::string typeName;
      if (member.kind == MemberKind::Object || member.kind == MemberKind::Array) {
        target = Find(member.className);
        typeName = member.className + (member.kind == MemberKind::Array ? "[]" : "");
        if (!target) {
          Log::Error("Record schema: " + m_classes[c].name + "." + member.name +
                     " names the unknown class " + member.className);
          m_complete[c] = false;
        }
      }
      m_memberClass[c].push_back(target);
      m_memberKinds[c].push_back(member.kind);
      m_memberTypeName[c].push_back(std::move(typeName));
    }
    m_recordParts.push_back(RecordPartsOf(m_classes[c], m_memberTypeName[c]));
    std::string spelled;
    // When two classes share a name, the one Find doesn't return gets an empty spelling and head,
    // which the scanner takes as having nothing to compare.
    if (Find(m_classes[c].name) == c) AppendText(spelled, m_classes[c].name);
    m_recordHeads.push_back(spelled.empty() ? spelled : spelled + m_recordParts.back().front());
    m_spelledNames.push_back(std::move(spelled));
  }
  FindLoops();
}

// Peels off classes no remaining class refers to; whatever is left lies on a loop.
void Schema::FindLoops() {
  // With A referring to B and B to itself, the counts are 0 and 2. Peeling A leaves B at 1, so one
  // of two classes is peeled and m_canLoop is true.
  std::vector<int> referrers(m_classes.size(), 0);
  for (const auto& targets : m_memberClass)
    for (const std::optional<std::size_t>& target : targets)
      if (target) ++referrers[*target];
  std::vector<std::size_t> free;
  for (std::size_t c = 0; c < m_classes.size(); ++c)
    if (referrers[c] == 0) free.push_back(c);
  std::size_t peeled = 0;
  while (!free.empty()) {
    const std::size_t c = free.back();
    free.pop_back();
    ++peeled;
    for (const std::optional<std::size_t>& target : m_memberClass[c])
      if (target && --referrers[*target] == 0) free.push_back(*target);
  }
  m_canLoop = peeled != m_classes.size();
}

std::optional<std::size_t> Schema::MemberClass(std::size_t classIndex, std::size_t member) const {
  return m_memberClass[classIndex][member];
}

const std::string& Schema::MemberTypeName(std::size_t classIndex, std::size_t member) const {
  return m_memberTypeName[classIndex][member];
}

}  // namespace Nrbf
