#pragma once
// Reads one MS-NRBF message into a neutral Graph, checked against a closed schema. Nothing is
// ever made from a type name in the file: every class must be in the schema with exactly its
// members, every id and reference is checked, every length is checked against the bytes left,
// and bytes after the message end are refused.
#include <optional>
#include <string>
#include <string_view>

#include "platform/serialization/nrbf_graph.h"

namespace Nrbf {

struct ReadResult {
  std::optional<Graph> graph;
  std::string error;  // why the message was refused, with the byte offset
};

ReadResult Read(std::string_view bytes, const Schema& schema);

}  // namespace Nrbf
