// The level table of a scene and the level progress preferences.
#include <gtest/gtest.h>

#include <limits>

#include "level_scenes.h"

using namespace level_test;
using _Vantle::Level;
using _Vantle::LevelManager;

namespace {

// Checks how the level manager reads and moves the stored progress and how it picks a level from
// its table. The unlock cases write the preferences, call UnlockNextLevel and read the result
// back. The table tests build a scene from a list of indices, store a "Level" value and look at
// which level objects are active and which one is current. The remaining tests cover the registry,
// calls made with something missing, and the upper end of the index.
struct UnlockCase {
  int level, unlocked, total, expected;
};

class UnlockRule : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockRule, MovesOnlyFromTheFrontierAndNeverPastTheLastLevel) {
  const UnlockCase c = GetParam();
  World world;
  auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
  SetProgress(c.level, c.unlocked, c.total, 0);
  manager->UnlockNextLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), c.expected);
}

// With level 3, unlocked 3 and 10 levels, the frontier was played and 4 opens; level 2 with 3
// unlocked is a replay and changes nothing. Level 9 of 10 is the last, so 9 stays. Totals of zero
// or less unlock nothing, and the smallest int is there because computing total - 1 from it would
// overflow.
INSTANTIATE_TEST_SUITE_P(Table, UnlockRule,
                         ::testing::Values(UnlockCase{3, 3, 10, 4}, UnlockCase{2, 3, 10, 3},
                                           UnlockCase{9, 9, 10, 9}, UnlockCase{0, 0, 0, 0},
                                           UnlockCase{0, 0, 1, 0}, UnlockCase{0, 0, 2, 1},
                                           UnlockCase{0, 0, -4, 0},
                                           UnlockCase{0, 0, std::numeric_limits<int>::min(), 0}));

TEST(UnlockRule, AFreshInstallCompletingTheFirstLevelUnlocksNothing) {
  World world;
  auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
  manager->UnlockNextLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 0);
  // GetInt gives 0 for an absent key as well, so only HasKey shows that the call wrote nothing.
  EXPECT_FALSE(PlayerPrefs::HasKey("UnlockLevel"));
}

// A scene whose table lists the given indices, one level object per entry.
struct Table : ::testing::Test {
  World world;
  LevelManager* manager = nullptr;
  std::vector<Level*> levels;

  // Objects are created inside the scene load, so they belong to "Env". levels[i] is the object of
  // the i-th entry, whatever index that entry carries. The vector is only appended to, so a test
  // calls this once.
  void Build(const std::vector<int>& indices) {
    world.LoadSceneNow("Env", [&] {
      GameObject::Create("GameManager")->AddComponent<_Vantle::GameManager>();
      manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
      for (std::size_t i = 0; i < indices.size(); ++i) {
        auto* level = GameObject::Create("Entry" + std::to_string(i))->AddComponent<Level>();
        levels.push_back(level);
        manager->Levels.push_back({indices[i], level});
      }
    });
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (Level* l : levels) shown.push_back(l->gameObject().activeSelf());
    return shown;
  }
};

TEST_F(Table, LevelsHideThemselvesUntilChosen) {
  Build({0, 1});
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
}

// Positions 1 and 2 both carry index 2; the earlier one wins and the later one stays hidden.
TEST_F(Table, TheFirstEntryWithTheStoredIndexIsShown) {
  Build({0, 2, 2});
  PlayerPrefs::SetInt("Level", 2);
  manager->NextActivity();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(manager->currentLevel.get(), levels[1]);
}

TEST_F(Table, AnIndexWithoutEntryLeavesEveryLevelHiddenAndTheCurrentOneAsItWas) {
  Build({0, 1, 2, 3});
  PlayerPrefs::SetInt("Level", 5);
  manager->NextActivity();
  EXPECT_EQ(Shown(), (std::vector<bool>(4, false)));
  EXPECT_EQ(manager->currentLevel, nullptr);

  // The second half starts from a shown level: moving from 1 to the absent 5 hides it, yet
  // currentLevel still points at it.
  PlayerPrefs::SetInt("Level", 1);
  manager->NextActivity();
  PlayerPrefs::SetInt("Level", 5);
  manager->NextActivity();
  EXPECT_EQ(Shown(), (std::vector<bool>(4, false)));
  EXPECT_EQ(manager->currentLevel.get(), levels[1]);
}

// Init chooses as NextActivity does, each time it runs: what was shown before is hidden first.
TEST_F(Table, InitShowsTheLevelOfTheStoredIndex) {
  Build({0, 2, 2});
  struct Step {
    int stored;
    std::vector<bool> shown;
    int current;
  };
  // The steps run in order on one manager, so each starts from what the last one left. The third
  // expects position 0 as current because the second chose it.
  const Step steps[] = {
      {2, {false, true, false}, 1},
      {0, {true, false, false}, 0},
      {5, {false, false, false}, 0},  // no entry: the last chosen level stays current
  };
  // This level is made active by hand, so the first step also proves that Init hides levels it
  // never chose itself.
  levels[2]->gameObject().SetActive(true);
  for (const Step& s : steps) {
    PlayerPrefs::SetInt("Level", s.stored);
    manager->Init();
    EXPECT_EQ(Shown(), s.shown) << "Level " << s.stored;
    EXPECT_EQ(manager->currentLevel.get(), levels[static_cast<std::size_t>(s.current)])
        << "Level " << s.stored;
  }
}

TEST_F(Table, AnEntryWithoutLevelIsLoggedOnceAndTheOthersStillServe) {
  Build({0, 1});
  // The table becomes 1 (empty), 0, 1, 7 (empty). The first match for index 1 has no level, so the
  // search must pass over it and reach the real entry behind it.
  manager->Levels.insert(manager->Levels.begin(), {1, nullptr});
  manager->Levels.push_back({7, nullptr});
  // Active beforehand, so its hiding shows that the empty entry in front did not end the pass over
  // the table.
  levels[0]->gameObject().SetActive(true);
  PlayerPrefs::SetInt("Level", 1);
  LogCapture log;
  manager->NextActivity();
  // Two entries lack a level, but one call writes one line.
  EXPECT_EQ(log.Count("LevelManager.NextActivity"), 1u);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
  EXPECT_EQ(manager->currentLevel.get(), levels[1]);
}

TEST_F(Table, TheRegistryIsTheFirstOneClaimedAndNeverSearchedFor) {
  Build({0});
  auto* later = GameObject::Create("Later")->AddComponent<LevelManager>();
  EXPECT_EQ(LevelManager::Instance(), manager);
  // The second manager neither took over the registry when it was added nor inherits it now, so
  // Instance is null until a manager claims it again.
  Destroy(&manager->gameObject());
  EXPECT_EQ(LevelManager::Instance(), nullptr)
      << "no scene search, even with " << later->gameObject().name << " alive";
}

TEST_F(Table, OperationsOnAMissingLevelOrManagerAreLoggedAndSkipped) {
  Build({0});
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // Build neither chooses a level nor creates an InstanceManager, which gives each call its
  // missing piece.
  const std::vector<Case> cases = {
      {[&] { manager->CurrentLevelFailed(); }, "LevelManager.CurrentLevelFailed: no current level"},
      {[&] { manager->SkipLevel(); }, "LevelManager.SkipLevel: no current level"},
      {[&] { manager->PlayerRespawn(); }, "LevelManager.PlayerRespawn: no InstanceManager"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the lines of earlier calls out of the count.
    LogCapture log;
    c.call();
    EXPECT_EQ(log.Count(c.line), 1u) << c.line;
  }
}

TEST(LevelProgress, NextAddsOneAndStopsAtTheLargestIndex) {
  World world;
  auto* manager = GameObject::Create("Levels")->AddComponent<LevelManager>();
  PlayerPrefs::SetInt("Level", 4);
  manager->Next();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);

  // Adding one to the largest int would overflow, so the stored value has to stay and the call
  // leaves one log line instead.
  PlayerPrefs::SetInt("Level", std::numeric_limits<int>::max());
  LogCapture log;
  manager->Next();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), std::numeric_limits<int>::max());
  EXPECT_EQ(log.Count("LevelManager.Next"), 1u);
}

}  // namespace
