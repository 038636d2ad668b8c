// The demo game's own content files, loaded as the program loads them: the first level's
// opening conversation, focus shot and countdown, the cat on its route, and the player's
// footsteps on the gravel path.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "characters/CatAI.h"
#include "characters/HumanoidBehavior.h"
#include "characters/StepsManager.h"
#include "demo_world.h"
#include "framework/GameManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/TimerScript.h"
#include "levels/UIManager.h"
#include "meta/DataManager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/input/input_injector.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/persistence/preferences.h"
#include "platform/rendering/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"
#include "presentation/DialogueManager.h"
#include "support/expect_vector.h"

namespace {

using namespace demo_test;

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
  ~DemoContent() override { InputInjector::Reset(); }
  GameObject* Find(const char* id) { return demo_test::Find(world, id); }
  bool Shown(const char* id) { return demo_test::Shown(world, id); }
  void RunUntil(const std::function<bool()>& done, double seconds) {
    demo_test::RunUntil(world, done, seconds);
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

TEST_F(DemoContent, TheFirstLevelOpensWithATwoSpeakerConversationAFocusShotAndACountdown) {
  auto* talk = _Vantle::DialogueManager::Instance();
  ASSERT_NE(talk, nullptr);
  ASSERT_TRUE(talk->nameText && talk->dialogueText);
  ASSERT_TRUE(talk->isDialoging) << "the level's start opens the conversation";
  auto* mara = Find("#mara")->GetComponent<_Vantle::HumanoidBehavior>();
  ASSERT_NE(mara, nullptr);
  EXPECT_EQ(talk->nameText->text(), "Mara");
  EXPECT_EQ(talk->dialogueText->text(), "There you are. The gate is open tonight.");
  EXPECT_EQ(mara->ActionPerforming, "Wave");
  ASSERT_NE(_Vantle::UIManager::Instance(), nullptr);
  EXPECT_TRUE(_Vantle::UIManager::Instance()->isFocus) << "no controls while the box is open";

  // Continue shows her next line; that one moves on by itself to the player's answer.
  Find("#dialogue-continue")->GetComponent<Button>()->onClick.Invoke();
  world.RunFor(2);
  EXPECT_EQ(talk->dialogueText->text(), "Go past the guards and do not let them see you.");
  EXPECT_EQ(mara->ActionPerforming, "Point");
  RunUntil([&] { return Shown("#player-spoke"); }, 4);
  EXPECT_EQ(talk->nameText->text(), "Player");
  EXPECT_EQ(mara->ActionPerforming, "Idle") << "back to her default action";
  world.RunFor(1);
  EXPECT_EQ(talk->dialogueText->text(), "I will be quiet.");

  // The answer ends the conversation in turn, and the focus shot on the goal follows.
  RunUntil([&] { return !talk->isDialoging; }, 5);
  EXPECT_FALSE(talk->isDialoging);
  world.RunFor(0.1);
  auto* goal = Find("#goal-cam")->GetComponent<VirtualCamera>();
  ASSERT_NE(goal, nullptr);
  EXPECT_TRUE(goal->gameObject().activeSelf());
  EXPECT_EQ(goal->priority, 11);
  EXPECT_TRUE(Shown("#focus-started"));
  for (const char* camera : {"#talk-mara-cam", "#talk-player-cam"}) {
    EXPECT_FALSE(Find(camera)->activeSelf()) << camera;
    EXPECT_EQ(Find(camera)->GetComponent<VirtualCamera>()->priority, 0) << camera;
  }
  RunUntil([&] { return Shown("#focus-ended"); }, 2);
  EXPECT_FALSE(goal->gameObject().activeSelf());

  // Then the start countdown, its "go" showing the controls and starting the stopwatch.
  ASSERT_TRUE(Shown("#countdown"));
  world.RunFor(1.1);
  EXPECT_EQ(Find("#countdown")->GetComponent<Text>()->text(), "Game Start in: 1");
  RunUntil([&] { return Shown("#level1-go"); }, 2);
  EXPECT_FALSE(Shown("#countdown"));
  EXPECT_FALSE(_Vantle::UIManager::Instance()->isFocus);
  auto* stopwatch = Find("#stopwatch")->GetComponent<TimerScript>();
  ASSERT_NE(stopwatch, nullptr);
  world.RunFor(1);
  EXPECT_NEAR(stopwatch->timer, 1.0, 0.05);
  EXPECT_EQ(ContentErrorCount(), 0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DemoContent, TheCatWalksItsRouteRoundAndRound) {
  auto* cat = Find("#cat")->GetComponent<CatAI>();
  ASSERT_NE(cat, nullptr);
  // Three waypoints in a ring: each one reached hands it the next, once round and on.
  std::vector<int> heading{cat->currentPoint};
  for (int i = 0; i < 60 * 40 && heading.size() < 5; ++i) {
    world.Tick(1.0 / 60.0);
    if (cat->currentPoint != heading.back()) heading.push_back(cat->currentPoint);
  }
  ASSERT_EQ(heading.size(), 5u);
  for (std::size_t i = 1; i < heading.size(); ++i)
    EXPECT_EQ(heading[i], (heading[i - 1] + 1) % 3) << "step " << i;
  EXPECT_TRUE(Shown("#cat-reached")) << "it walked through its second waypoint";
  EXPECT_TRUE(cat->m_IsGrounded);
  EXPECT_EQ(ContentErrorCount(), 0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(DemoContent, ThePlayerWalkingTheGravelPathLeavesTracksAndPlaysStepSounds) {
  RunUntil([&] { return Shown("#level1-go"); }, 20);
  ASSERT_TRUE(Shown("#level1-go")) << "the controls are on";
  ASSERT_TRUE(_Vantle::GameManager::Instance()->Player);
  Transform& player = _Vantle::GameManager::Instance()->Player->transform();
  auto* steps = player.GetComponent<StepsManager>();
  ASSERT_NE(steps, nullptr);
  AudioSource::ClearJournal();

  InputInjector::SetAxis("Vertical", 1);
  RunUntil([&] { return player.position().z > 11; }, 10);
  ASSERT_GT(player.position().z, 11) << "walked past the last strip";

  // Each foot's entry into a strip is a step, at most one per throttle interval.
  std::vector<std::string> feet;
  for (const AudioPlay& play : AudioSource::Journal()) {
    if (play.clipName != "Step1" && play.clipName != "Step2") continue;
    feet.push_back(play.objectName);
  }
  EXPECT_GE(feet.size(), 5u) << "a step sound per strip or so";
  for (const std::string& foot : feet)
    EXPECT_TRUE(foot == "LeftFoot" || foot == "RightFoot") << foot;
  ASSERT_TRUE(steps->Tracks && steps->Dust);
  EXPECT_EQ(steps->Tracks->transform().parent(), &player) << "its own copy";
  int tracks = 0;
  for (const ParticleSystem::Emission& e : steps->Tracks->emissions()) tracks += e.count;
  EXPECT_EQ(tracks, static_cast<int>(feet.size())) << "a track for every step heard";
  EXPECT_EQ(ContentErrorCount(), 0);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
