// A level's start and its three roads: completion, skip and failure.
#include <gtest/gtest.h>

#include "level_scenes.h"

using namespace level_test;
using _Vantle::Level;

namespace {

// Follows one level from being shown to its end, on the shared stage with all managers present.
// Start shows the stored level, which places the player and begins the delay before OnInit; hiding
// the level drops whatever it still has pending. Completion and skip share one set of checks,
// since both show the panel, request an ad, pay, unlock and raise OnComplete, while failure pays
// and unlocks nothing. The last tests remove one manager at a time and expect the road to stop
// before it has any effect.
struct InitCase {
  float delay;
  int frames;  // frames after the one that showed the level
};

class LevelStart : public Stage, public ::testing::WithParamInterface<InitCase> {};

TEST_P(LevelStart, OnInitComesAfterTheDelayAndNeverInTheFrameOfTheStart) {
  // Set before Start, because showing the level begins the delay.
  level(0).OnInitDelayTimer = GetParam().delay;
  Start();
  EXPECT_EQ(journal.Count("Level0.OnInit"), 0);
  // A delay of 0.5 s takes 30 frames at 60 per second: after 29 nothing has been raised, and the
  // 30th raises it. With no delay this runs zero frames and the event comes on the next one.
  world.RunFrames(GetParam().frames - 1);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 0);
  world.RunFrames(1);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 1);
}

// Designer wiring replays the start delay: OnInit comes again after the same delay, while the
// player, moved on since the start, stays where it is.
TEST_P(LevelStart, OnLevelInitRaisesOnInitAgainWithoutPlacingThePlayer) {
  Level& l = level(0);
  l.OnInitDelayTimer = GetParam().delay;
  Start();
  world.RunFrames(GetParam().frames);
  ASSERT_EQ(journal.Count("Level0.OnInit"), 1);
  Transform& player = _Vantle::GameManager::Instance()->Player->transform();
  // A spot away from the start pose, so a second placement by the replay would show.
  player.position(Vector3(-7, 0, 3));

  l.OnLevelInit();
  EXPECT_EQ(player.position(), Vector3(-7, 0, 3));
  world.RunFrames(GetParam().frames - 1);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 1);
  world.RunFrames(1);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 2);
  EXPECT_EQ(player.position(), Vector3(-7, 0, 3));
}

INSTANTIATE_TEST_SUITE_P(Delays, LevelStart,
                         ::testing::Values(InitCase{0.f, 1}, InitCase{0.5f, 30}));

using LevelRoads = Stage;

// The first OnInit comes at frame 30. The replay would need 30 more frames but is hidden after 10,
// so the count stays at 1 through the following second.
TEST_F(LevelRoads, HidingTheLevelCancelsAReplayedStartDelay) {
  Level& l = level(0);
  l.OnInitDelayTimer = 0.5f;
  Start();
  world.RunFrames(30);
  l.OnLevelInit();
  world.RunFrames(10);
  l.gameObject().SetActive(false);
  world.RunFor(1.0);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 1);
}

TEST_F(LevelRoads, ShowingTheLevelAgainStartsItAgain) {
  Level& l = Start();
  world.RunFrames(1);
  GameObject* player = &_Vantle::GameManager::Instance()->Player->gameObject();
  // Moved to the origin so that the start pose (10, 0, 5) can only come from showing the level
  // again. It is checked without running a frame, so the placement happens within SetActive.
  player->transform().position(Vector3(0, 0, 0));
  l.gameObject().SetActive(false);
  l.gameObject().SetActive(true);
  EXPECT_EQ(player->transform().position(), StartOf(0));
  world.RunFrames(1);
  EXPECT_EQ(journal.Count("Level0.OnInit"), 2);
}

// The completion is due 2.5 s after the call and the level is hidden after 1 s. Four more seconds
// pass, three of them with the level shown again, so neither the old timer nor a revived one may
// fire.
TEST_F(LevelRoads, HidingTheLevelCancelsAPendingDelayedCompletion) {
  Level& l = Start();
  l.LevelComplete(2.5f);
  world.RunFor(1.0);
  l.gameObject().SetActive(false);
  world.RunFor(1.0);
  l.gameObject().SetActive(true);
  world.RunFor(3.0);
  EXPECT_FALSE(ui().LevelCompletePanel->activeSelf());
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_TRUE(ads.empty());
}

struct PayingRoad {
  const char* name;
  // The pointer type takes no arguments, which picks the immediate LevelComplete over the one with
  // a delay.
  void (Level::*road)();
  const char* ad;
};

class PayingRoads : public Stage, public ::testing::WithParamInterface<PayingRoad> {};

TEST_P(PayingRoads, ShowTheCompletePanelPayUnlockAndRaiseOnComplete) {
  Level& l = Start();
  // Changed after the start, so the reward must be read when the road pays.
  l.LevelReward = 250;
  (l.*GetParam().road)();
  EXPECT_TRUE(ui().LevelCompletePanel->activeSelf());
  EXPECT_EQ(ui().LevelRewardText->text(), "$250");
  EXPECT_TRUE(ui().isFocus);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 250);
  EXPECT_EQ(SaveManager::Instance()->CashText[0]->text(), "$250");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 1);
  EXPECT_EQ(ads, std::vector<std::string>{GetParam().ad});
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 1);
  EXPECT_EQ(journal.Count("Level0.OnFailed"), 0);
}

TEST_P(PayingRoads, PayAfterTheAdRequestEvenWhenItThrows) {
  Level& l = Start();
  adsManager->throws = true;
  // Stays -1 if the probe never runs, which keeps a missing request apart from a request that saw
  // 0 cash. The payment of 100 follows even though the request throws.
  int cashDuringRequest = -1;
  adsManager->probe = [&](const char*) { cashDuringRequest = PlayerPrefs::GetInt("Cash"); };
  (l.*GetParam().road)();
  EXPECT_EQ(cashDuringRequest, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, PayingRoads,
                         ::testing::Values(PayingRoad{"Complete", &Level::LevelComplete,
                                                      "interstitial"},
                                           PayingRoad{"Skip", &Level::LevelSkipped, "rewarded"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRoads, FailureShowsTheFailPanelWithoutCashOrUnlock) {
  Level& l = Start();
  l.LevelFailed();
  EXPECT_TRUE(ui().LevelFailedPanel->activeSelf());
  EXPECT_FALSE(ui().LevelCompletePanel->activeSelf());
  EXPECT_TRUE(ui().isFocus);
  EXPECT_EQ(ads, std::vector<std::string>{"interstitial"});
  EXPECT_EQ(journal.Count("Level0.OnFailed"), 1);
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 0);
}

// Two completions pay 100 each. The first moves UnlockLevel to 1 while "Level" stays 0, so the
// second is no longer at the frontier and unlocks nothing.
TEST_F(LevelRoads, EachCompletionPaysAgainButUnlocksOnce) {
  Level& l = Start();
  l.LevelComplete();
  l.LevelComplete();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 200);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 1);
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 2);
}

struct MissingCase {
  const char* name;
  // A function rather than a pointer, because the managers exist only once SetUp has built the
  // stage, long after the cases are created.
  std::function<Object*()> victim;
  const char* line;
};

class MissingManager : public Stage, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingManager, SkipsTheWholeRoadWithOneLogLine) {
  Level& l = Start();
  // Removed after Start, which itself needs the level manager. The level is a sibling of that
  // manager's object, not its child, so l stays valid in each case.
  Destroy(GetParam().victim());
  LogCapture log;
  l.LevelComplete();
  EXPECT_EQ(log.Count(GetParam().line), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 0);
  EXPECT_EQ(journal.Count("Level0.OnComplete"), 0);
  // No ad, cash, unlock or event: the managers have to be checked before the first effect, not as
  // each one is needed.
  EXPECT_TRUE(ads.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Managers, MissingManager,
    ::testing::Values(
        MissingCase{"SaveManager", [] { return &SaveManager::Instance()->gameObject(); },
                    "Level Level0.LevelComplete: missing SaveManager"},
        MissingCase{"UIManager", [] { return &_Vantle::UIManager::Instance()->gameObject(); },
                    "Level Level0.LevelComplete: missing UIManager"},
        MissingCase{"GameManager", [] { return &_Vantle::GameManager::Instance()->gameObject(); },
                    "Level Level0.LevelComplete: missing GameManager"},
        MissingCase{"LevelManager", [] { return &_Vantle::LevelManager::Instance()->gameObject(); },
                    "Level Level0.LevelComplete: missing LevelManager"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
