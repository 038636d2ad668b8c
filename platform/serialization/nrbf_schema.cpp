#include "platform/core/log.h"
#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

Schema::Schema(std::vector<ClassDesc> classes) : m_classes(std::move(classes)) {
  m_memberClass.resize(m_classes.size());
  m_memberTypeName.resize(m_classes.size());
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
      m_memberTypeName[c].push_back(std::move(typeName));
    }
  }
}

std::optional<std::size_t> Schema::Find(std::string_view className) const {
  for (std::size_t c = 0; c < m_classes.size(); ++c)
    if (m_classes[c].name == className) return c;
  return std::nullopt;
}

std::optional<std::size_t> Schema::MemberClass(std::size_t classIndex, std::size_t member) const {
  return m_memberClass[classIndex][member];
}

const std::string& Schema::MemberTypeName(std::size_t classIndex, std::size_t member) const {
  return m_memberTypeName[classIndex][member];
}

}  // namespace Nrbf
