#pragma once
// Data assets of the content folder, loaded once per World and shared by every reference.
//   {"type": "GuardState", "name": "Patrol", "fields": {...}}   content/assets/guards/patrol.json
//   any text                                                      content/assets/ads/ids.txt
// References name them from the content folder: "assets/guards/patrol.json".
// Assets may reference each other in cycles (Patrol leads to Chase, Chase back to Patrol): an
// asset is created and stored before its fields are read, so a reference back to it finds it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_path.h"
#include "platform/core/world.h"

class AssetCache : public WorldServiceOf<AssetCache> {
 public:
  explicit AssetCache(World& world) : m_world(world) {}

  // The shared asset, loaded on first use. Null when it cannot be loaded (a content error).
  Object* Load(std::string_view path);
  template <class T>
  T* Load(std::string_view path) {
    Object* o = Load(path);
    T* typed = dynamic_cast<T*>(o);
    if (o && !typed) ReportWrongType(path);
    return typed;
  }

  // For loaders: the asset, or a FieldError that says why not (bad path, missing file, bad
  // JSON, unknown type). An asset whose fields are still being read is returned as it is. Errors
  // inside a loaded asset's own fields are reported once, against its file, and do not fail the
  // reference.
  Object& Resolve(std::string_view path);

  std::size_t LoadedCount() const;
  // The path a loaded asset is referenced by ("assets/guards/patrol.json"); empty for an object
  // the cache did not load.
  std::string PathOf(const Object& asset) const;

 private:
  struct Entry {
    std::unique_ptr<Object> object;
    std::string error;  // why it failed, when object is null
  };
  // Creates the asset; its fields, when it has some, are left for FillFields.
  Entry CreateAsset(const ContentPath& path, std::optional<nlohmann::json>& fields);
  Entry CreateJsonAsset(const ContentPath& path, std::optional<nlohmann::json>& fields);
  Entry LoadTextAsset(const ContentPath& path);
  void FillFields(Object& asset, const ContentPath& path, const nlohmann::json& fields);
  void ReportWrongType(std::string_view path);

  World& m_world;
  std::map<std::string, Entry, std::less<>> m_entries;  // by normalised path
};
