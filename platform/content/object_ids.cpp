/*
 * Holds pairs of id and reference in the order they were recorded and searches them from the back,
 * so a later record shadows an earlier one with the same id.
 */
#include "platform/content/object_ids.h"

#include <algorithm>

void ContentObjectIds::Record(std::string id, GameObject& object) {
  // Dropping entries of destroyed objects here bounds the list.
  std::erase_if(m_entries, [](const auto& e) { return !e.second; });
  m_entries.emplace_back(std::move(id), Ref<GameObject>(&object));
}

GameObject* ContentObjectIds::Find(std::string_view id) {
  if (id.starts_with('#')) id.remove_prefix(1);
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    if (it->first == id && it->second) return it->second.get();
  return nullptr;
}

std::string ContentObjectIds::IdOf(const GameObject& object) const {
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    if (it->second.get() == &object) return it->first;
  return {};
}
