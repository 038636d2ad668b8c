#pragma once
// A content folder written by a test (data assets under assets/), and scenes built from JSON.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/scene_reader.h"
#include "platform/core.h"

class ScratchContent {
 public:
  ScratchContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-timeline-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    auto file = m_root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  WorldOptions Options() const {
    WorldOptions o;
    o.contentFolder = m_root;
    return o;
  }

 private:
  std::filesystem::path m_root;
};

// Builds scene `name` from `json` (as content/scenes/NAME.json would hold it) and activates it
// in place of every scene loaded before.
inline Scene& LoadJsonScene(World& world, const std::string& name, const std::string& json) {
  return world.LoadSceneNow(
      name,
      [&] { SceneReader(world, "scenes/" + name + ".json").Build(nlohmann::json::parse(json)); },
      LoadSceneMode::Single);
}
