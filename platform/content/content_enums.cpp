/*
 * Keeps one process-wide table from an enum's C++ type to its registered names and value check;
 * registering a type again replaces its entry.
 */
#include "platform/content/content_enums.h"

#include <unordered_map>

namespace {
// A function-local static exists from its first use, so REGISTER_ENUM_NAMES can add to it while
// other files' statics are still being initialised.
std::unordered_map<std::type_index, ContentEnums::Entry>& Table() {
  static std::unordered_map<std::type_index, ContentEnums::Entry> table;
  return table;
}
}  // namespace

void ContentEnums::Add(std::type_index type, Entry entry) {
  Table()[type] = std::move(entry);
}

const ContentEnums::Entry* ContentEnums::Find(std::type_index type) {
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}
