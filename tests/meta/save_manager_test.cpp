// "Cash": assigning adds, the total saturates, every display of the answering manager follows.
#include <gtest/gtest.h>

#include <limits>

#include "meta/SaveManager.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/text.h"

namespace {

// Checks the cash total kept under the "Cash" preference and the texts that display it.
// MakeSaveManager wakes a manager with its displays already attached; a test then changes the
// total through the manager, or directly in the preferences, and compares the stored number with
// the shown text. Each test has its own World, created before any manager. The two limits serve
// the cases where a sum would leave the range of int.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

SaveManager* MakeSaveManager(const std::string& name, int displays) {
  GameObject* go = GameObject::Create(name);
  // Kept inactive while the displays are added, so that the manager wakes with CashText filled and
  // can show the total at once. Adding the component to an active object could wake it with an
  // empty list.
  go->SetActive(false);
  auto* save = go->AddComponent<SaveManager>();
  for (int i = 0; i < displays; ++i)
    save->CashText.push_back(
        GameObject::Create(name + "Text" + std::to_string(i))->AddComponent<Text>());
  go->SetActive(true);
  return save;
}

struct CashCase {
  int stored;
  int added;
  int total;
  const char* shown;
};

class CashAssignment : public ::testing::TestWithParam<CashCase> {};

TEST_P(CashAssignment, AddsToTheStoredTotalAndRefreshesEveryDisplay) {
  const CashCase c = GetParam();
  World world;
  PlayerPrefs::SetInt("Cash", c.stored);
  SaveManager* save = MakeSaveManager("Cash", 2);
  // The setter form adds its argument instead of replacing the total: 100 stored and -150 passed
  // gives -50.
  save->Cash(c.added);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.total);
  EXPECT_EQ(save->Cash(), c.total);
  for (const auto& text : save->CashText) EXPECT_EQ(text->text(), c.shown);
}

// kMax - 5 plus 10 would overflow and stops at kMax; kMin + 5 minus 10 stops at kMin in the same
// way. kMax + kMin is exactly -1, so it must come through unclamped.
INSTANTIATE_TEST_SUITE_P(Table, CashAssignment,
                         ::testing::Values(CashCase{250, 0, 250, "$250"},
                                           CashCase{100, -150, -50, "$-50"},
                                           CashCase{0, 100, 100, "$100"},
                                           CashCase{kMax - 5, 10, kMax, "$2147483647"},
                                           CashCase{kMin + 5, -10, kMin, "$-2147483648"},
                                           CashCase{kMax, kMin, -1, "$-1"}));

TEST(Cash, ReadsZeroWithoutKeyAndShowsTheTotalFromCreation) {
  World world;
  SaveManager* save = MakeSaveManager("Cash", 1);
  EXPECT_EQ(save->Cash(), 0);
  EXPECT_TRUE(save->HaveCash(0));
  EXPECT_FALSE(save->HaveCash(1));
  EXPECT_EQ(save->CashText[0]->text(), "$0");

  // Written past the managers, so what is tested is that a manager created afterwards reads the
  // stored 70.
  PlayerPrefs::SetInt("Cash", 70);
  SaveManager* later = MakeSaveManager("Later", 1);
  EXPECT_EQ(later->CashText[0]->text(), "$70");
}

TEST(Cash, TheFirstManagerAnswersAndTheOtherKeepsItsTextUntilInit) {
  World world;
  SaveManager* first = MakeSaveManager("First", 1);
  SaveManager* second = MakeSaveManager("Second", 1);
  ASSERT_EQ(SaveManager::Instance(), first);
  // Both managers share the stored total, but only the answering one refreshes its texts. The
  // second still shows "$0" until Init makes it read the total again.
  SaveManager::Instance()->AddCash(40);
  EXPECT_EQ(first->CashText[0]->text(), "$40");
  EXPECT_EQ(second->CashText[0]->text(), "$0");
  second->Init();
  EXPECT_EQ(second->CashText[0]->text(), "$40");
}

TEST(Cash, AnUnsetDisplayIsLoggedOnceAndTheOthersStillRefresh) {
  World world;
  SaveManager* save = MakeSaveManager("Cash", 1);
  // The unset entry goes first, so a refresh that stopped there would leave the real display, now
  // at index 1, behind.
  save->CashText.insert(save->CashText.begin(), nullptr);
  LogCapture log;
  save->AddCash(5);
  save->AddCash(5);
  EXPECT_EQ(log.Count("an entry of CashText is not set"), 1u);
  EXPECT_EQ(save->CashText[1]->text(), "$10");
}

TEST(Cash, InstanceSearchesAgainOnceTheScenesManagerIsGone) {
  World world;
  world.LoadSceneNow(
      "Shop", [] { MakeSaveManager("ShopCash", 0); }, LoadSceneMode::Single);
  SaveManager* shop = SaveManager::Instance();
  ASSERT_NE(shop, nullptr);
  world.RegisterScene("Menu", [] { MakeSaveManager("MenuCash", 0); });
  SceneManager::LoadScene("Menu");
  // The requested load takes effect during this tick. The new manager is then recognised by name,
  // because the old pointer is dead and its address might be reused.
  world.Tick(1 / 60.0);
  SaveManager* menu = SaveManager::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->gameObject().name, "MenuCash");
}

}  // namespace
