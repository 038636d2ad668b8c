/*
 * Loads data assets from content files and keeps one object per normalised path. Resolve does the
 * work: it checks the path, looks in the cache, creates and stores the asset, then fills its
 * fields, which can lead back into Resolve for referenced assets. It throws FieldError on failure,
 * while Load turns that into a content error and a null result. Failures are cached too, so a
 * broken file isn't read again through the same cache.
 */
#include "platform/content/asset_cache.h"

#include "platform/content/content_errors.h"
#include "platform/content/content_file.h"
#include "platform/content/content_json.h"
#include "platform/content/text_asset.h"
#include "platform/core/behaviour.h"

namespace {

// Fields of a data asset: other assets by path; scene objects are out of reach.
class AssetFieldContext : public FieldContext {
 public:
  AssetFieldContext(AssetCache& cache, std::string prefix)
      : m_cache(cache), m_prefix(std::move(prefix)) {}
  GameObject* ResolveObject(std::string_view id) override {
    throw FieldError("a data asset cannot reference the scene object \"#" + std::string(id) + "\"");
  }
  Object* ResolveAsset(std::string_view path) override { return &m_cache.Resolve(path); }
  // Reports and returns instead of throwing, so a bad field doesn't undo the asset being read.
  void Error(const std::string& message) override { ReportContentError(m_prefix + message); }

 private:
  AssetCache& m_cache;
  std::string m_prefix;
};

}  // namespace

Object* AssetCache::Load(std::string_view path) {
  try {
    return &Resolve(path);
  } catch (const FieldError& e) {
    ReportContentError(std::string("Asset couldn't be loaded: ") + e.what());
    return nullptr;
  }
}

// The asset stays cached, so a later request for its real type still succeeds.
void AssetCache::ReportWrongType(std::string_view path) {
  ReportContentError("Asset \"" + std::string(path) + "\" is not of the requested type");
}

// Failed loads also have entries, but with a null object, and aren't counted.
std::size_t AssetCache::LoadedCount() const {
  std::size_t n = 0;
  for (const auto& [path, entry] : m_entries)
    if (entry.object) ++n;
  return n;
}

// Compares addresses, not contents, by walking all entries. A failed entry holds null and so can't
// match.
std::string AssetCache::PathOf(const Object& asset) const {
  for (const auto& [path, entry] : m_entries)
    if (entry.object.get() == &asset) return path;
  return {};
}

Object& AssetCache::Resolve(std::string_view text) {
  if (m_world.ContentFolder().empty()) throw FieldError("no content folder is set");
  std::string error;
  auto path = ResolveContentPath(m_world.ContentFolder(), text, error);
  if (!path) throw FieldError(error);
  // The key comes from the resolved path, not from the caller's text, so spellings that resolve to
  // the same path share one asset.
  std::string key = path->relative.generic_string();
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    // An earlier failure is thrown again with its stored reason.
    if (!it->second.object) throw FieldError("asset \"" + key + "\": " + it->second.error);
    return *it->second.object;
  }
  // Carries the "fields" value from creation to FillFields; it stays empty for text assets and for
  // JSON without that key.
  std::optional<nlohmann::json> fields;
  // The entry is stored whether creation worked or not, which is what makes failures stick.
  Entry& stored = m_entries[key] = CreateAsset(*path, fields);
  if (!stored.object) throw FieldError("asset \"" + key + "\": " + stored.error);
  // Stored before its fields are read: a reference back to it (a cycle) finds it.
  Object& asset = *stored.object;
  // Resolve can run again inside this call and add entries. The asset reference stays valid,
  // because it points to the object the entry owns, not to the map.
  if (fields) FillFields(asset, *path, *fields);
  return asset;
}

AssetCache::Entry AssetCache::CreateAsset(const ContentPath& path,
                                          std::optional<nlohmann::json>& fields) {
  std::string extension = path.relative.extension().string();
  // The comparison is case-sensitive, so ".JSON" counts as unsupported.
  if (extension == ".json") return CreateJsonAsset(path, fields);
  if (extension == ".txt") return LoadTextAsset(path);
  return {nullptr, "unsupported asset file (expected .json or .txt)"};
}

AssetCache::Entry AssetCache::LoadTextAsset(const ContentPath& path) {
  std::string error;
  auto text = ReadContentFile(path, error);
  if (!text) return {nullptr, error};
  auto asset = std::make_unique<TextAsset>();
  asset->name = path.relative.stem().string();
  asset->text = std::move(*text);
  return {std::move(asset), {}};
}

AssetCache::Entry AssetCache::CreateJsonAsset(const ContentPath& path,
                                              std::optional<nlohmann::json>& fields) {
  std::string error;
  auto document = ReadJsonFile(path, error);
  if (!document) return {nullptr, error};
  if (!document->is_object()) return {nullptr, "expected an object with \"type\""};
  auto type = document->find("type");
  if (type == document->end() || !type->is_string())
    return {nullptr, "expected \"type\": the registered name of a data asset type"};
  const TypeDescriptor* descriptor = TypeRegistry::Get().Find(type->get<std::string>());
  if (!descriptor) return {nullptr, "unknown type \"" + type->get<std::string>() + "\""};
  // A type registered without a create function gives null here, and the cast below then rejects
  // it like any type that isn't a ScriptableObject.
  std::unique_ptr<Object> created = descriptor->create ? descriptor->create() : nullptr;
  // A borrowed pointer for setting the name; ownership stays with created until the return.
  auto* asset = dynamic_cast<ScriptableObject*>(created.get());
  if (!asset) return {nullptr, "type " + descriptor->name + " is not a data asset"};

  std::string prefix = ContentDisplayPath(path.relative) + ": ";
  ReportUnknownKeys(*document, {"type", "name", "fields"}, prefix);
  // The file name is the default: "guards/patrol.json" gives "patrol". A "name" that isn't a
  // string is reported and the default stays.
  asset->name = path.relative.stem().string();
  if (auto name = document->find("name"); name != document->end()) {
    if (name->is_string())
      asset->name = name->get<std::string>();
    else
      ReportContentError(prefix + "key \"name\": expected a string");
  }
  // Moved, not copied, since the document is discarded on return.
  if (auto found = document->find("fields"); found != document->end()) fields = std::move(*found);
  return {std::move(created), {}};
}

void AssetCache::FillFields(Object& asset, const ContentPath& path, const nlohmann::json& fields) {
  // Looked up from the object itself, as the descriptor used to create it isn't passed along.
  const TypeDescriptor* descriptor = TypeRegistry::Get().Of(asset);
  if (!descriptor) return;
  std::string prefix = ContentDisplayPath(path.relative) + ": ";
  AssetFieldContext context(*this, prefix);
  ReadFields(asset, *descriptor, fields, context, prefix);
}
