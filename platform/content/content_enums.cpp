#include "platform/content/content_enums.h"

#include <unordered_map>

namespace {
std::unordered_map<std::type_index, ContentEnums::Names>& Table() {
  static std::unordered_map<std::type_index, ContentEnums::Names> table;
  return table;
}
}  // namespace

void ContentEnums::Add(std::type_index type, Names names) {
  Table()[type] = std::move(names);
}

const ContentEnums::Names* ContentEnums::Find(std::type_index type) {
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}
