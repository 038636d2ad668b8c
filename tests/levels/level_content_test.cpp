// The level components as designers place and wire them in a content scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "level_scenes.h"
#include "platform/content/content.h"

using namespace level_test;

namespace {

// Runs a content scene from disk through the scene loader and checks that it comes alive as wired.
// The JSON describes the objects, and "#id" strings in it point at other objects of the same
// scene. A temporary folder holds the build list and the scene file, and the world reads them from
// there. The test then follows three results of the load: field values and references, the level's
// OnInit reaching the level manager, and a button click reaching the cash and the UI.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "gm", "components": [{"type": "GameManager"}]},
    {"id": "spawn", "position": [4, 0, 2]},
    {"id": "lvl", "name": "Level0", "components": [{
      "type": "Level",
      "fields": {"LevelReward": 40, "PlayerInitPosition": "#spawn", "OnInitDelayTimer": 0.5},
      "events": {"OnInit": [{"target": "#levels", "component": "LevelManager", "method": "timescale", "arg": 0.5}]}
    }]},
    {"id": "levels", "components": [{"type": "LevelManager",
      "fields": {"Levels": [{"LevelIndex": 0, "m_Level": "#lvl"}]}}]},
    {"id": "table", "components": [{"type": "SceneDataHandler",
      "fields": {"scenesData": [{"Index": 0, "SceneName": "Env"}]}}]},
    {"id": "cash", "components": [{"type": "SaveManager", "fields": {"CashText": ["#cashText"]}}]},
    {"id": "cashText", "components": [{"type": "Text"}]},
    {"id": "button", "components": [{"type": "Button", "events": {"onClick": [
      {"target": "#cash", "component": "SaveManager", "method": "Cash", "arg": 15},
      {"target": "#ui", "component": "UIManager", "method": "Focus", "arg": true}]}}]},
    {"id": "controls", "components": [{"type": "CanvasGroup"}]},
    {"id": "action", "components": [{"type": "Button"}]},
    {"id": "ui", "components": [{"type": "UIManager",
      "fields": {"InitFromGameManager": false, "ControlsGroup": "#controls", "ActionButton": "#action"}}]}
  ]
})";

// The process id in the path keeps test processes running at the same time from sharing, and
// removing, one folder.
struct ContentFolder {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("level_content_" + std::to_string(::getpid()));
  ContentFolder() {
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": ["Env"]})";
    std::ofstream(root / "scenes" / "Env.json") << kScene;
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
};

TEST(LevelContent, ScenesPlaceAndWireTheLevelComponents) {
  // Declared before the world, so it is destroyed after it: the files exist for as long as the
  // world does.
  ContentFolder folder;
  WorldOptions options;
  options.contentFolder = folder.root;
  World world(options);
  InstallContent(world);
  LogCapture log;
  SceneManager::LoadScene("Env");
  world.Tick(1 / 60.0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  auto* manager = _Vantle::LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Levels.size(), 1u);
  ASSERT_TRUE(manager->Levels[0].m_Level);
  EXPECT_EQ(manager->Levels[0].m_Level->LevelReward, 40);
  EXPECT_EQ(SceneDataHandler::Instance()->scenesData[0].SceneName, "Env");

  // Nothing has stored a level, so index 0 is chosen. Its delay of 0.5 s is covered by the run
  // below, after which OnInit calls timescale with 0.5.
  manager->NextActivity();
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "OnInit reached the level manager";

  // One click runs both wired calls: Cash with 15 takes the stored cash from 0 to 15 and rewrites
  // the label, and Focus with true sets isFocus.
  GameObject::Find("button")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 15);
  EXPECT_EQ(FindObjectOfType<Text>()->text(), "$15");
  EXPECT_TRUE(_Vantle::UIManager::Instance()->isFocus);
}

}  // namespace
