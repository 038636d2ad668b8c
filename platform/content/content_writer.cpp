/*
 * Turns a live scene back into a scene document and writes it to disk. Objects are gathered in two
 * groups, templates and the rest, and written in one pass with a shared SceneNames, which supplies
 * the ids and asset paths that entries refer to. A value that cannot be written keeps the file
 * from being replaced. Once a scene has been saved over its own content file, the loader's parsed
 * copy is dropped.
 */
#include "platform/content/content_writer.h"
#include "platform/content/scene_wiring.h"

#include <map>
#include <set>

#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/content/object_ids.h"
#include "platform/content/object_writer.h"
#include "platform/content/scene_reader.h"
#include "platform/core/log.h"
#include "platform/persistence/files.h"

namespace {

// Objects keep the ids they were loaded with; an object of the scene without one is given a new
// id when a reference or a child needs it. Assets are named by their content paths.
class SceneNames : public WriteContext {
 public:
  // Collects the existing ids of all the objects before any new one is made, so a new id cannot
  // repeat one that appears later in the list. An object without an id is stored with an empty
  // string.
  SceneNames(World& world, const std::vector<const GameObject*>& objects) : m_world(world) {
    ContentObjectIds& ids = world.Service<ContentObjectIds>();
    for (const GameObject* go : objects) {
      std::string id = ids.IdOf(*go);
      if (!id.empty()) m_taken.insert(id);
      m_ids.emplace(go, std::move(id));
    }
  }
  nlohmann::json WriteEvent(const EventBase& event) override {
    return WriteEventEntries(event, *this);
  }
  std::string ObjectId(const GameObject& go) override {
    auto it = m_ids.find(&go);
    if (it == m_ids.end()) return {};  // not of this scene
    // The new id is stored, so later references to the same object within this write get the same
    // one.
    if (it->second.empty()) it->second = NewId(go);
    return it->second;
  }
  // Unlike ObjectId, this never makes an id: the result is empty for an object that has none so
  // far.
  std::string OwnId(const GameObject& go) override {
    auto it = m_ids.find(&go);
    return it == m_ids.end() ? std::string() : it->second;
  }
  std::string AssetName(const Object& asset) override {
    const AssetCache* cache = m_world.FindService<AssetCache>();
    return cache ? cache->PathOf(asset) : std::string();
  }

 private:
  std::string NewId(const GameObject& go) {
    for (int n = 1;; ++n) {
      std::string id = go.name + "-" + std::to_string(n);
      // The insert both tests and reserves the id. For an object named "Door" with "Door-1"
      // already taken, the first pass fails and the second returns "Door-2".
      if (m_taken.insert(id).second) return id;
    }
  }

  World& m_world;
  std::map<const GameObject*, std::string> m_ids;
  std::set<std::string> m_taken;
};

}  // namespace

nlohmann::json WriteSceneDocument(const Scene& scene, std::vector<std::string>& errors) {
  std::vector<const GameObject*> templates;
  std::vector<const GameObject*> objects;
  for (const GameObject* root : scene.GetRootGameObjects()) {
    // The holder itself is not written; the subtrees of its children become the templates.
    if (root->GetComponent<TemplateHolder>()) {
      for (int i = 0; i < root->transform().childCount(); ++i)
        for (const GameObject* go : SubtreeOf(root->transform().GetChild(i)->gameObject()))
          templates.push_back(go);
      continue;
    }
    for (const GameObject* go : SubtreeOf(*root)) objects.push_back(go);
  }
  // Templates and objects are written together so that ids are unique across both and references
  // between them resolve. Templates come first, which the split below depends on.
  std::vector<const GameObject*> all = templates;
  all.insert(all.end(), objects.begin(), objects.end());
  SceneNames names(World::Current(), all);
  nlohmann::json entries = WriteObjectEntries(all, names, errors);
  nlohmann::json document = nlohmann::json::object();
  // Needs one entry per object, in the order given. With 2 templates and 3 objects, entries 0 and
  // 1 go under "templates" and entries 2 to 4 under "objects".
  const auto split = entries.begin() + static_cast<std::ptrdiff_t>(templates.size());
  if (!templates.empty()) document["templates"] = nlohmann::json(entries.begin(), split);
  document["objects"] = nlohmann::json(split, entries.end());
  return document;
}

bool WriteSceneFile(const Scene& scene, const std::filesystem::path& file) {
  std::vector<std::string> errors;
  nlohmann::json document = WriteSceneDocument(scene, errors);
  // Checked before the file is touched, so one unwritable value leaves the old file whole; all the
  // errors are logged, not just the first.
  if (!errors.empty()) {
    for (const std::string& error : errors)
      Log::Error("Scene \"" + scene.name + "\" not written to " + file.string() + ": " + error);
    return false;
  }
  return Files::WriteAtomic(file, document.dump(2) + "\n");
}

bool WriteSceneFile(const Scene& scene) {
  World& world = World::Current();
  ContentLoader* loader = world.FindService<ContentLoader>();
  std::filesystem::path relative = loader ? loader->SceneFile(scene.name) : std::filesystem::path();
  // Also covers a World without a loader, so `loader` is not null further down.
  if (relative.empty()) {
    Log::Error("Scene \"" + scene.name + "\" not written: it has no content file");
    return false;
  }
  if (!WriteSceneFile(scene, world.ContentFolder() / relative)) return false;
  // Without this, the next load would build from the document parsed before the save. It comes
  // after the write, so a failed save keeps the parsed copy.
  loader->Forget(scene.name);
  return true;
}
