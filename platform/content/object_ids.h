#pragma once
// The content ids of the objects loaded from scene files, so the program's autoplay can name
// them ("#next-button"). The newest live object with an id wins.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/world.h"

class ContentObjectIds : public WorldServiceOf<ContentObjectIds> {
 public:
  explicit ContentObjectIds(World&) {}
  void Record(std::string id, GameObject& object);
  GameObject* Find(std::string_view id);
  // The id the object was loaded with; empty when it had none.
  std::string IdOf(const GameObject& object) const;

 private:
  std::vector<std::pair<std::string, Ref<GameObject>>> m_entries;
};
