#pragma once
// The bytes that follow the id in a record carrying a class's member list, as the writer spells
// them for one library id: made once per class and kept, so that writing such a record or
// recognising one is a single copy or comparison.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serialization/nrbf_format.h"
#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

class ClassRecords {
 public:
  const std::string& Body(const Schema& schema, std::size_t cls, std::int32_t libraryId) {
    if (m_schema != schema.serial() || m_libraryId != libraryId) {
      m_bodies.assign(schema.classes().size(), std::string());
      m_schema = schema.serial();
      m_libraryId = libraryId;
    }
    std::string& body = m_bodies[cls];
    if (!body.empty()) return body;
    AppendText(body, schema.classes()[cls].name);
    for (const std::string& part : schema.RecordParts(cls)) {
      body.append(part);
      body.append(4, '\0');
      StoreInt32(body.data() + body.size() - 4, libraryId);
    }
    return body;
  }

 private:
  std::vector<std::string> m_bodies;  // by class; empty until first asked for
  std::uint64_t m_schema = 0;         // Schema::serial() they were made for; 0: none
  std::int32_t m_libraryId = 0;
};

}  // namespace Nrbf
