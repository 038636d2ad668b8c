#include "app/tool.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/tool_mesh_asset.h"
#include "framework/GenerateColliders.h"
#include "framework/SkinMeshToMesh.h"
#include "platform/content/content.h"
#include "platform/core.h"
#include "platform/persistence/files.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"
#include "platform/rendering/skinned_mesh_renderer.h"

namespace {

// What one run of a tool did, or why it did not.
struct Outcome {
  bool done = false;
  std::string message;
  // A file the tool made for the scene; removed again when the scene is not written.
  std::filesystem::path madeFile;
};

// The object named by "#id", a bare id, or else its name; null with `why` set when there is none
// or the name is not unique.
GameObject* FindTarget(World& world, const Scene& scene, const std::string& target,
                       std::string& why) {
  const std::string id = target.starts_with('#') ? target.substr(1) : target;
  if (GameObject* go = world.Service<ContentObjectIds>().Find(id)) return go;
  std::vector<GameObject*> named;
  for (GameObject* root : scene.GetRootGameObjects())
    for (Transform* t : root->transform().GetComponentsInChildren<Transform>(true))
      if (t->gameObject().name == target) named.push_back(&t->gameObject());
  if (named.size() == 1) return named[0];
  why = named.empty() ? "no object \"" + target + "\" in scene \"" + scene.name + "\""
                      : std::to_string(named.size()) + " objects are named \"" + target +
                            "\" in scene \"" + scene.name + "\"; name one by its id";
  return nullptr;
}

Outcome Convert(World& world, GameObject& target) {
  auto* tool = target.GetComponent<SkinMeshToMesh>();
  if (!tool) {
    tool = target.AddComponent<SkinMeshToMesh>();
    tool->skinmesh = target.GetComponent<SkinnedMeshRenderer>();
  }
  GameObject* made = tool->Convert();
  if (!made) return {false, "\"" + target.name + "\" has no skinned mesh to bake", {}};
  auto* filter = made->GetComponent<MeshFilter>();
  std::string path, error;
  Mesh* saved = filter && filter->sharedMesh
                    ? SaveMeshAsset(world, *filter->sharedMesh,
                                    target.scene()->name + "-" + target.name, path, error)
                    : nullptr;
  if (!saved) return {false, error.empty() ? "nothing was baked" : error, {}};
  filter->sharedMesh = saved;
  return {true, "baked \"" + target.name + "\" into \"" + made->name + "\" with the mesh " + path,
          world.ContentFolder() / path};
}

Outcome Colliders(GameObject& target, bool remove) {
  auto* tool = target.GetComponent<GenerateColliders>();
  if (!tool) tool = target.AddComponent<GenerateColliders>();
  if (remove)
    return {true,
            "removed " + std::to_string(tool->RemoveColliders()) + " collider(s) under \"" +
                target.name + "\"",
            {}};
  return {true,
          "added " + std::to_string(tool->GanerateColliders()) + " mesh collider(s) under \"" +
              target.name + "\"",
          {}};
}

// Runs the tool on the scene just built and writes it back; the scene has had no hooks yet.
Outcome RunOnScene(World& world, const ProgramOptions& options, int errorsBefore) {
  Scene* scene = SceneManager::GetSceneByName(options.scene);
  if (!scene) return {false, "scene \"" + options.scene + "\" could not be built", {}};
  // What the reader refused would be missing from the written file.
  if (ContentErrorCount() > errorsBefore)
    return {false,
            "scene \"" + options.scene + "\" has content errors (see the log); not rewritten",
            {}};
  std::string why;
  GameObject* target = FindTarget(world, *scene, options.object, why);
  if (!target) return {false, why, {}};
  Outcome outcome =
      options.tool == "convert" ? Convert(world, *target) : Colliders(*target, options.remove);
  if (!outcome.done) return outcome;
  if (!WriteSceneFile(*scene)) {
    if (!outcome.madeFile.empty()) Files::Remove(outcome.madeFile);
    return {
        false,
        "scene \"" + options.scene + "\" could not be written (see the log); its file is unchanged",
        {}};
  }
  return outcome;
}

}  // namespace

int RunTool(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  WorldOptions wo;  // game data goes to a temporary folder: a tool never touches a player's data
  wo.contentFolder = options.contentFolder;
  World world(wo);
  InstallContent(world);
  ContentLoader& loader = world.Service<ContentLoader>();
  if (loader.SceneFile(options.scene).empty()) {
    err << "quorvelle tool " << options.tool << ": no scene \"" << options.scene << "\" in "
        << (world.ContentFolder() / "scenes").string() << "\n";
    return 1;
  }
  const int errorsBefore = ContentErrorCount();
  Outcome outcome{false, "scene \"" + options.scene + "\" could not be built", {}};
  world.LoadSceneNow(options.scene, [&] {
    loader.BuildScene(options.scene);
    outcome = RunOnScene(world, options, errorsBefore);
    // The scene was only opened for editing: it goes away unstarted, so no game hook runs.
    if (Scene* scene = SceneManager::GetSceneByName(options.scene))
      for (GameObject* root : scene->GetRootGameObjects()) Destroy(root);
  });
  if (!outcome.done) {
    err << "quorvelle tool " << options.tool << ": " << outcome.message << "\n";
    return 1;
  }
  out << "quorvelle tool " << options.tool << ": " << outcome.message << "; wrote "
      << (world.ContentFolder() / loader.SceneFile(options.scene)).string() << "\n";
  return 0;
}
