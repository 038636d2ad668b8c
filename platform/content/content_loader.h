#pragma once
// Scenes from the content folder:
//   content/build.json          {"scenes": ["Controller", "Gameplay"]}   (build index = position)
//   content/scenes/<Name>.json  one scene; its name is the file's stem
// InstallContent registers every scene file with the World and sets its build list, so
// SceneManager::LoadScene / LoadSceneAsync reach them by name or build index. Each file is parsed
// once per World, at its first load.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"

class ContentLoader : public WorldServiceOf<ContentLoader> {
 public:
  explicit ContentLoader(World& world) : m_world(world) {}

  // Reads build.json and registers the scene files; problems are content errors.
  void Install();
  // Instantiates scene `name` into the scene being built (what the registered builders call).
  void BuildScene(const std::string& name);
  // The scene files found by Install, by name.
  std::vector<std::string> SceneNames() const;
  // The file of scene `name` inside the content folder; empty when there is none.
  std::filesystem::path SceneFile(const std::string& name) const;
  // Drops the parsed copy of scene `name`, so its next load reads the file again.
  void Forget(const std::string& name) { m_documents.erase(name); }

 private:
  const nlohmann::json* Document(const std::string& name);
  std::vector<std::string> ReadBuildList();
  // The scene files of scenes/, inside the folder; each refused one is a content error.
  std::vector<std::filesystem::path> FindSceneFiles() const;
  // A file of the content folder under its path rule, parsed.
  std::optional<nlohmann::json> ReadFile(const std::filesystem::path& relative,
                                         std::string& error) const;

  World& m_world;
  std::map<std::string, std::filesystem::path> m_files;  // name -> path inside the folder
  std::map<std::string, std::optional<nlohmann::json>> m_documents;
};

// Registers the scenes of `world`'s content folder and reads its build list.
void InstallContent(World& world);
