#pragma once
// Named resources: files of content/resources/ found by name, without their extension, loaded
// once per World and owned by it.
//   Texture2D* icon = Resources::Load<Texture2D>("Icon");    // resources/Icon.png
//   TextAsset* notes = Resources::Load<TextAsset>("notes");   // resources/notes.txt
// A name with no such file reads null, with one log line per name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/text_asset.h"
#include "platform/core/world.h"
#include "platform/ui/texture.h"

class ResourceCache : public WorldServiceOf<ResourceCache> {
 public:
  explicit ResourceCache(World& world) : m_world(world) {}
  Texture2D* Texture(std::string_view name);
  TextAsset* Text(std::string_view name);

 private:
  using Loader = std::unique_ptr<ScriptableObject> (ResourceCache::*)(const std::string& name,
                                                                      std::string& error);
  ScriptableObject* Find(std::string_view name, const char* kind, Loader load);
  std::unique_ptr<ScriptableObject> LoadTexture(const std::string& name, std::string& error);
  std::unique_ptr<ScriptableObject> LoadText(const std::string& name, std::string& error);

  World& m_world;
  std::map<std::string, std::unique_ptr<ScriptableObject>, std::less<>>
      m_loaded;  // kind + ":" + name
};

struct Resources {
  template <class T>
  static T* Load(std::string_view name) {
    ResourceCache* cache = ResourceCache::Current();
    if (!cache) return nullptr;
    if constexpr (std::is_base_of_v<T, Texture2D>)
      return cache->Texture(name);
    else if constexpr (std::is_base_of_v<T, TextAsset>)
      return cache->Text(name);
    else
      static_assert(std::is_base_of_v<T, Texture2D>, "resources are textures or text");
  }
};
