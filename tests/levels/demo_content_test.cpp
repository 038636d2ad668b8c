// The demo game's own content files, loaded as the program loads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/GameManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "meta/DataManager.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "presentation/CameraManager.h"
#include "support/expect_vector.h"

namespace {

WorldOptions DemoOptions() {
  WorldOptions options;
  options.contentFolder = QV_CONTENT;
  return options;
}

// The level road started as level selection starts it ("Gameplay" by name, the first level
// stored), through the controller scene's load and the first level's start.
struct DemoContent : ::testing::Test {
  World world{DemoOptions()};
  LogCapture log;
  void SetUp() override {
    InstallContent(world);
    PlayerPrefs::SetInt("TotalLevels", 3);
    PlayerPrefs::SetInt("Level", 0);
    SceneManager::LoadScene("Gameplay");
    world.RunFor(2);
  }
};

TEST_F(DemoContent, TheGameplaySceneLoadsCleanAndStartsTheFirstLevel) {
  EXPECT_EQ(ContentErrorCount(), 0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

  for (const char* name : {"Gameplay", "Controller"}) {
    Scene* scene = SceneManager::GetSceneByName(name);
    ASSERT_NE(scene, nullptr) << name;
    EXPECT_TRUE(scene->isLoaded) << name;
  }
  ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Gameplay");

  // The init list ran: the game manager's own steps and those of the managers that joined it.
  auto* gm = _Vantle::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("IfFirstTime"), 1);
  auto* ui = _Vantle::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->gameManager.get(), gm);
  ASSERT_TRUE(ui->ActionButton);
  EXPECT_FALSE(ui->ActionButton->gameObject().activeSelf()) << "UIManager.Init hides it";
  auto* cameras = _Vantle::CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_TRUE(cameras->FollowTarget);
  EXPECT_EQ(cameras->FollowTarget->parent(), nullptr) << "CameraManager.Init frees the pivot";

  // The first level is the one shown, with the player and the companion at its start.
  auto* levels = _Vantle::LevelManager::Instance();
  ASSERT_NE(levels, nullptr);
  ASSERT_TRUE(levels->currentLevel);
  EXPECT_EQ(levels->currentLevel->gameObject().name, "Level1");
  EXPECT_TRUE(levels->currentLevel->gameObject().activeInHierarchy());
  Transform* start = levels->currentLevel->PlayerInitPosition.get();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(gm->Player);
  const Transform& player = gm->Player->transform();
  ExpectNear(player.position(), start->position(), 1e-3f, "player position");
  ExpectNear(player.forward(), start->forward(), 1e-3f, "player facing");
  ASSERT_TRUE(gm->Partner);
  // The companion's agent stands it on the navigation mesh, which lies within a voxel's height
  // above the ground's top.
  const Vector3 partner = gm->Partner->transform().position();
  const Vector3 beside = start->position() + Vector3(-1, 0, -1);
  ExpectNear(Vector3(partner.x, beside.y, partner.z), beside, 1e-3f, "companion position");
  EXPECT_GE(partner.y, beside.y - 1e-3f);
  EXPECT_LE(partner.y, beside.y + world.Service<NavMeshWorld>().Settings().cellHeight() + 1e-3f);
  for (const char* other : {"#level2", "#level3"}) {
    GameObject* level = world.Service<ContentObjectIds>().Find(other);
    ASSERT_NE(level, nullptr) << other;
    EXPECT_FALSE(level->activeSelf()) << other;
  }

  // The game-data manager of the first scene wrote the default file into this World's folder.
  ASSERT_NE(DataManager::Instance(), nullptr);
  EXPECT_NE(DataManager::Instance()->Data, nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(world.DataFolder() / "Quorvelle.Data"));
  EXPECT_TRUE(log.Contains("Default"));
}

TEST_F(DemoContent, TheRespawnButtonSetsTheQuickerDefaultBlend) {
  auto* cameras = _Vantle::CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_TRUE(cameras->CameraBrain);
  const CameraBlendDefinition before = cameras->CameraBrain->defaultBlend;

  GameObject* respawn = world.Service<ContentObjectIds>().Find("#respawn");
  ASSERT_NE(respawn, nullptr);
  respawn->GetComponent<Button>()->onClick.Invoke();
  const CameraBlendDefinition& after = cameras->CameraBrain->defaultBlend;
  EXPECT_NE(after.style, before.style);
  EXPECT_EQ(after.style, CameraBlendDefinition::Style::EaseOut);
  EXPECT_FLOAT_EQ(after.time, 0.5f);
  EXPECT_EQ(ContentErrorCount(), 0);
}

}  // namespace
