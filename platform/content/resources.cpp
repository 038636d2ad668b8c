/*
 * Finds textures and texts by name under the resources folder and keeps each result for later
 * calls. Both public lookups go through Find, which checks the map first and on a miss runs the
 * loader it was given. A loader resolves the path, reads the file and builds the object, returning
 * null with the reason in the error string if a step fails.
 */
#include "platform/content/resources.h"

#include "platform/content/content_file.h"
#include "platform/content/content_path.h"
#include "platform/core/log.h"
#include "platform/image/png_texture.h"

namespace {
// The file of a resource name; a name that leads out of resources/ names nothing.
std::optional<ContentPath> ResourcePath(const std::filesystem::path& folder,
                                        const std::string& name, const char* extension,
                                        std::string& error) {
  auto path = ResolveContentPath(folder, "resources/" + name + extension, error);
  // Checks the resolved path rather than the name: one that came out as "scenes/A.png" starts with
  // "scenes" and is refused.
  if (path && *path->relative.begin() != "resources") {
    error = "leaves the resources folder";
    return std::nullopt;
  }
  return path;
}
}  // namespace

Texture2D* ResourceCache::Texture(std::string_view name) {
  // The cast holds because the kind is part of the key, so an entry under "texture:" can only come
  // from LoadTexture.
  return static_cast<Texture2D*>(Find(name, "texture", &ResourceCache::LoadTexture));
}

TextAsset* ResourceCache::Text(std::string_view name) {
  return static_cast<TextAsset*>(Find(name, "text", &ResourceCache::LoadText));
}

ScriptableObject* ResourceCache::Find(std::string_view name, const char* kind, Loader load) {
  // Texture "Icon" and text "Icon" get the keys "texture:Icon" and "text:Icon" and do not collide.
  const std::string key = std::string(kind) + ":" + std::string(name);
  auto it = m_loaded.find(key);
  if (it == m_loaded.end()) {
    std::string error;
    auto object = (this->*load)(std::string(name), error);
    if (object)
      object->name = std::string(name);
    else
      Log::Error("Resource " + std::string(kind) + " \"" + std::string(name) + "\": " + error);
    // A failure is kept too, so it is reported once.
    it = m_loaded.emplace(key, std::move(object)).first;
  }
  return it->second.get();
}

std::unique_ptr<ScriptableObject> ResourceCache::LoadTexture(const std::string& name,
                                                             std::string& error) {
  auto path = ResourcePath(m_world.ContentFolder(), name, ".png", error);
  if (!path) return nullptr;
  auto bytes = ReadContentFile(*path, error);
  if (!bytes) return nullptr;
  return DecodePngTexture(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), PngLimits{},
      error);
}

std::unique_ptr<ScriptableObject> ResourceCache::LoadText(const std::string& name,
                                                          std::string& error) {
  auto path = ResourcePath(m_world.ContentFolder(), name, ".txt", error);
  if (!path) return nullptr;
  auto text = ReadContentFile(*path, error);
  if (!text) return nullptr;
  auto asset = std::make_unique<TextAsset>();
  asset->text = std::move(*text);
  return asset;
}
