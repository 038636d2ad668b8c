// The road of a level from start to reward and on, over the real scenes: start, delayed
// completion, next, failure, respawn, skip, the last level's next move and a restart.
#include <gtest/gtest.h>

#include "level_scenes.h"
#include "platform/persistence/save_package.h"
#include "support/expect_vector.h"

using namespace level_test;
using _Vantle::Level;
using _Vantle::LevelManager;
using _Vantle::UIManager;

namespace {

struct RoadResult {
  int level = -1;
  int unlocked = -1;
  int cash = -1;
  std::vector<std::string> ads;
  std::vector<std::string> events;
  bool operator==(const RoadResult&) const = default;
};

class Road {
 public:
  Road(bool throwingAds, bool reverseOrder) : m_world(Options()) {
    m_world.SetReverseOrder(reverseOrder);
    m_world.RegisterScene("Gameplay", [this] { BuildGameplay(&m_journal); });
    m_world.RegisterScene("Controller", [] { BuildController(); });
    GameObject* adsObject = GameObject::Create("Ads");
    m_ads = adsObject->AddComponent<JournalAds>();
    m_ads->journal = &m_adsJournal;
    m_ads->throws = throwingAds;
    DontDestroyOnLoad(adsObject);
  }

  World& world() { return m_world; }
  LevelJournal& journal() { return m_journal; }
  std::vector<std::string>& ads() { return m_adsJournal; }
  JournalAds& adsManager() { return *m_ads; }

  // Frames until a level manager of a freshly loaded scene shows the level `index`; the frame
  // it happened in is the last one run.
  Level* WaitForLevel(int index, const LevelManager* previous = nullptr) {
    for (int frame = 0; frame < 400; ++frame) {
      m_world.Tick(1 / 60.0);
      LevelManager* manager = LevelManager::Instance();
      if (!manager || manager == previous || !manager->currentLevel) continue;
      Level* level = manager->currentLevel.get();
      EXPECT_EQ(level->gameObject().name, "Level" + std::to_string(index));
      return level;
    }
    ADD_FAILURE() << "level " << index << " never started";
    return nullptr;
  }

  static UIManager& UI() { return *UIManager::Instance(); }
  static Vector3 PlayerPosition() {
    return _Vantle::GameManager::Instance()->Player->transform().position();
  }

 private:
  static WorldOptions Options() {
    WorldOptions options;
    options.seed = 7;
    return options;
  }

  World m_world;
  LevelJournal m_journal;
  std::vector<std::string> m_adsJournal;
  JournalAds* m_ads = nullptr;
};

RoadResult RunRoad(bool throwingAds, bool reverseOrder = false) {
  Road road(throwingAds, reverseOrder);
  LogCapture log;
  SetProgress(0, 0, 3, 0);
  SceneManager::LoadScene("Gameplay");

  // Start: the stored level alone, the player at its start pose, the companion beside it.
  Level* level = road.WaitForLevel(0);
  if (!level) return {};
  LevelManager* manager = LevelManager::Instance();
  for (const auto& entry : manager->Levels)
    EXPECT_EQ(entry.m_Level->gameObject().activeSelf(), entry.m_Level.get() == level);
  ExpectNear(Road::PlayerPosition(), StartOf(0), 1e-4f);
  ExpectNear(_Vantle::GameManager::Instance()->Partner->transform().position(),
             StartOf(0) + Vector3(-1, 0, -1), 1e-4f);
  EXPECT_EQ(road.journal().Count("Level0.OnInit"), 0) << "OnInit is raised on a later frame";
  road.world().Tick(1 / 60.0);
  EXPECT_EQ(road.journal().Count("Level0.OnInit"), 1);
  const float early = Road::UI().ControlsGroup->alpha();
  EXPECT_LT(early, 0.1f) << "the HUD fades in from nothing";
  road.world().RunFor(1.0);
  EXPECT_FLOAT_EQ(Road::UI().ControlsGroup->alpha(), 1.f);

  // Delayed completion, as a wired button calls it.
  level->LevelComplete(2.f);
  road.world().RunFrames(119);
  EXPECT_FALSE(Road::UI().LevelCompletePanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  road.world().RunFrames(1);
  EXPECT_TRUE(Road::UI().LevelCompletePanel->activeSelf());
  EXPECT_EQ(Road::UI().LevelRewardText->text(), "$100");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_EQ(road.ads(), std::vector<std::string>{"interstitial"});
  EXPECT_EQ(road.journal().Count("Level0.OnComplete"), 1);
  EXPECT_TRUE(Road::UI().isFocus);

  // Next: "Level" moves at once; the load starts 2.5 s of real time later, time stopped or not.
  Road::UI().Next();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  Time::timeScale(0);
  road.world().RunFrames(149);
  EXPECT_EQ(Road::UI().operation, nullptr);
  EXPECT_TRUE(Road::UI().Loading->activeSelf());
  road.world().RunFrames(1);
  EXPECT_NE(Road::UI().operation, nullptr);
  level = road.WaitForLevel(1, manager);
  if (!level) return {};
  manager = LevelManager::Instance();
  ExpectNear(Road::PlayerPosition(), StartOf(1), 1e-4f);
  EXPECT_FALSE(Road::UI().isFocus);
  road.world().RunFor(1.0);

  // A failure through a scene event: no cash, no unlock.
  manager->CurrentLevelFailed();
  EXPECT_TRUE(Road::UI().LevelFailedPanel->activeSelf());
  EXPECT_TRUE(Road::UI().isFocus);
  EXPECT_EQ(road.ads(), (std::vector<std::string>{"interstitial", "interstitial"}));
  EXPECT_EQ(road.journal().Count("Level1.OnFailed"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 1);

  // Respawn: the start pose while no checkpoint was taken, the saved pose after.
  Road::UI().PlayerRespawn();
  EXPECT_TRUE(log.Contains("Position Not Saved"));
  ExpectNear(Road::PlayerPosition(), StartOf(1), 1e-4f);
  EXPECT_FALSE(Road::UI().LevelFailedPanel->activeSelf());
  EXPECT_FALSE(Road::UI().isFocus);
  SavePackage::SavePose("savePos", Pose{Vector3(3, 0, 4), Quaternion::identity()});
  Road::UI().PlayerRespawn();
  EXPECT_TRUE(log.Contains("Respawn Guaranted"));
  ExpectNear(Road::PlayerPosition(), Vector3(3, 0, 4), 1e-4f);
  EXPECT_FALSE(Road::UI().LevelCompletePanel->activeSelf());
  EXPECT_FALSE(Road::UI().PausePanel->activeSelf());

  // A skip: panel, reward text, unlock and focus stand before the rewarded request; the cash
  // comes after it, whatever the request did.
  bool probed = false;
  road.adsManager().probe = [&](const char* kind) {
    if (std::string(kind) != "rewarded") return;
    probed = true;
    EXPECT_TRUE(Road::UI().LevelCompletePanel->activeSelf());
    EXPECT_EQ(Road::UI().LevelRewardText->text(), "$100");
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 2);
    EXPECT_TRUE(Road::UI().isFocus);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  };
  Road::UI().SkipLevel();
  EXPECT_TRUE(probed);
  road.adsManager().probe = nullptr;
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 200);
  EXPECT_EQ(road.journal().Count("Level1.OnComplete"), 1);
  EXPECT_EQ(road.journal().Count("Level1.OnFailed"), 1) << "a skip never raises OnFailed";

  // On to the last level and through it: nothing left to unlock.
  Road::UI().Next();
  level = road.WaitForLevel(2, manager);
  if (!level) return {};
  manager = LevelManager::Instance();
  level->LevelComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 300);

  // The last level's next move is a random level; a restart plays the stored one again.
  Road::UI().Next();
  const int random = PlayerPrefs::GetInt("Level");
  EXPECT_GE(random, 0);
  EXPECT_LE(random, 2);
  level = road.WaitForLevel(random, manager);
  if (!level) return {};
  manager = LevelManager::Instance();
  Road::UI().Restart();
  level = road.WaitForLevel(random, manager);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), random);

  for (const LogLine& line : log.Lines())
    for (const char* own :
         {"Level", "UIManager", "SaveManager", "SceneDataHandler", "ControllerLoader"})
      EXPECT_FALSE(line.level == LogLevel::Error && line.text.starts_with(own)) << line.text;
  return {PlayerPrefs::GetInt("Level"), PlayerPrefs::GetInt("UnlockLevel"),
          PlayerPrefs::GetInt("Cash"), road.ads(), road.journal().entries};
}

TEST(LevelRoad, RunsFromStartToRestartWhateverTheAdsLayerOrTheHookOrder) {
  const RoadResult quiet = RunRoad(false);
  EXPECT_EQ(quiet.unlocked, 2);
  EXPECT_EQ(quiet.cash, 300);
  EXPECT_EQ(quiet.ads,
            (std::vector<std::string>{"interstitial", "interstitial", "rewarded", "interstitial"}));
  const RoadResult throwing = RunRoad(true);
  EXPECT_EQ(throwing, quiet);
  // The engine may order the game manager's start and the loader's completion either way.
  const RoadResult reversed = RunRoad(false, true);
  EXPECT_EQ(reversed, quiet);
}

}  // namespace
