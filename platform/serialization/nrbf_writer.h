#pragma once
// Writes a Graph as one MS-NRBF message in the order the standard serializer uses: header,
// library, then each object once, breadth first from the root, ids handed out as references are
// first written. The first object of a class carries its member list, later ones point back to
// it; a string pointer is written once and referenced after; empty slots are written as runs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

struct WriteResult {
  std::optional<std::string> bytes;
  std::string error;  // why the graph cannot be written (never a partial message)
};

// Refuses any graph the reader would refuse (wrong member kinds, an object referenced twice,
// arrays over the limits), so what is written can always be read back.
WriteResult Write(const Graph& graph, const Schema& schema, std::string_view libraryName);

}  // namespace Nrbf
