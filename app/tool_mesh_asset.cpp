/*
 * Turns a mesh into a JSON document through its registered field descriptors, writes it under a
 * free name in the content folder and loads it back through the asset cache. The pointer returned
 * is therefore the loaded asset, not the mesh passed in. A step that fails fills the error and
 * ends the save.
 */
#include "app/tool_mesh_asset.h"

#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/asset_cache.h"
#include "platform/core.h"
#include "platform/persistence/files.h"
#include "platform/rendering/mesh.h"

namespace {

// A mesh refers to no scene objects; any asset it names keeps its content path.
class AssetNames : public WriteContext {
 public:
  explicit AssetNames(World& world) : m_world(world) {}
  std::string ObjectId(const GameObject&) override { return {}; }
  std::string AssetName(const Object& asset) override {
    const AssetCache* cache = m_world.FindService<AssetCache>();
    return cache ? cache->PathOf(asset) : std::string();
  }

 private:
  World& m_world;
};

// Letters, digits, '-' and '_' only, so the name is a plain content path.
std::string FileStem(const std::string& text) {
  std::string stem;
  // The unsigned char matters, as isalnum is undefined for negative values. Other bytes are
  // replaced one for one: "Level 1/Guard" becomes "Level_1_Guard".
  for (unsigned char c : text) stem += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
  return stem.empty() ? std::string("mesh") : stem;
}

bool WriteDocument(const Mesh& mesh, World& world, nlohmann::json& document, std::string& error) {
  const TypeDescriptor* type = TypeRegistry::Get().Of(mesh);
  if (!type) {
    error = "the mesh type is not registered";
    return false;
  }
  nlohmann::json fields = nlohmann::json::object();
  AssetNames names(world);
  for (const TypeDescriptor* d = type; d; d = d->base()) {
    for (const FieldInfo& f : d->fields) {
      // The walk goes from the mesh's own type up to its bases, so a derived field wins over a
      // base field of the same name. The check must precede fields[f.name], which creates the
      // entry.
      if (fields.contains(f.name) || !f.write) continue;
      try {
        f.write(mesh, fields[f.name], names);
      } catch (const FieldError& e) {
        error = "field \"" + f.name + "\" of the baked mesh: " + e.what();
        return false;
      }
    }
  }
  // Filled only once every field is written, so a failure leaves the document untouched.
  document = {{"type", type->name}, {"name", mesh.name}, {"fields", std::move(fields)}};
  return true;
}

}  // namespace

Mesh* SaveMeshAsset(World& world, const Mesh& mesh, const std::string& stem, std::string& path,
                    std::string& error) {
  nlohmann::json document;
  if (!WriteDocument(mesh, world, document, error)) return nullptr;
  const std::string base = "assets/baked/" + FileStem(stem);
  // Set before the write, so the path means something to the caller only when the result is not
  // null.
  path = base + ".json";
  for (int n = 2; Files::Exists(world.ContentFolder() / path); ++n)
    path = base + "-" + std::to_string(n) + ".json";
  const std::filesystem::path file = world.ContentFolder() / path;
  if (!Files::WriteAtomic(file, document.dump(2) + "\n")) {
    error = "the baked mesh could not be written to " + file.string();
    return nullptr;
  }
  Mesh* saved = world.Service<AssetCache>().Load<Mesh>(path);
  if (!saved) {
    Files::Remove(file);
    error = "the baked mesh written to " + file.string() + " could not be read back";
  }
  return saved;
}
