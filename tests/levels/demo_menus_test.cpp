// The demo's menus from the game's own content: the road from the splash into the shop, the
// shop's designer arrays as its code indexes them, and the level buttons' own levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "demo_world.h"
#include "meta/CustomizationManager.h"
#include "meta/Item.h"
#include "meta/ItemButton.h"
#include "meta/SaveManager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/content.h"
#include "platform/content/content_errors.h"
#include "platform/content/object_ids.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace {

using namespace demo_test;

// Walks the menu scenes by loading them, clicking their objects through UiInput and running
// frames, then reads back the active scene, the stored preferences and objects found by content
// id. Each test gets its own World, and the content is installed before a scene is loaded.
// Preferences carry the state from one scene to the next, so tests that need a certain progress
// store it before the load. The World is declared first because the web files attach to it, and
// every test ends by checking that neither the content nor the log reported an error.
struct DemoMenus : ::testing::Test {
  World world{DemoOptions()};
  DemoWebFor web{world};
  LogCapture log;

  void SetUp() override { InstallContent(world); }
  // Takes a std::string so that ids can be put together from a number; the result is null when no
  // object has the id.
  GameObject* Find(const std::string& id) { return world.Service<ContentObjectIds>().Find(id); }
  // Warnings are let through. The checks do not stop the test, so every error line is printed with
  // its text.
  void ExpectNoErrors() {
    EXPECT_EQ(ContentErrorCount(), 0);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
  // No active scene gives an empty name, so a comparison fails with a readable message instead of
  // dereferencing null.
  std::string ActiveScene() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name : "";
  }
};

TEST_F(DemoMenus, TheSplashLeadsToTheMainMenuWhichGrantsTheFirstRunCashOnce) {
  SceneManager::LoadScene(0);
  world.RunFrames(1);
  EXPECT_EQ(ActiveScene(), "Splash");
  EXPECT_EQ(Time::timeScale(), 0) << "the consent dialog holds game time until answered";
  // The dialog must be closed before the next run: with the time scale at 0, whatever waits on
  // game time stands still.
  ASSERT_TRUE(UiInput::Click(Find("#consent-close")));
  world.RunFor(2.5);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("NewGame"), 1);
  GameObject* cash = Find("#menu-cash");
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->GetComponent<Text>()->text(), "$100");

  // Back to the menu from the level selection: no second grant.
  SceneManager::LoadScene("LevelSelection");
  // The button belongs to the newly loaded scene, so frames are run between the load and the
  // look-up.
  world.RunFrames(2);
  ASSERT_TRUE(UiInput::Click(Find("#levels-back")));
  world.RunFor(3);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
  ExpectNoErrors();
}

// The shop indexes its arrays by category and button position; the scene must hold them so.
TEST_F(DemoMenus, TheShopHoldsEveryCategoryWithItsPanelCameraAndButtonsInItemOrder) {
  SceneManager::LoadScene("Customization");
  world.RunFor(3);
  ASSERT_EQ(ActiveScene(), "Customization");
  CustomizationManager* shop = CustomizationManager::Instance();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(SaveManager::Instance(), nullptr);
  EXPECT_TRUE(shop->UI && shop->UI->activeSelf()) << "the intro has ended";

  ASSERT_EQ(shop->Layouts.size(), static_cast<std::size_t>(Item::kCategories));
  // One camera per category, at the category's own index, and the overview camera last, at index
  // kCategories.
  ASSERT_EQ(shop->Vcams.size(), static_cast<std::size_t>(Item::kCategories + 1));
  EXPECT_TRUE(shop->Vcams.back() && shop->Vcams.back()->gameObject().activeSelf())
      << "the overview camera frames the category menu";
  // Kept outside the loop so that a key used in two different categories is caught as well;
  // insert() returns false in `second` for a key already present.
  std::set<std::string> prefs;
  bool starItem = false;
  for (int c = 0; c < Item::kCategories; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    EXPECT_TRUE(shop->Layouts[static_cast<std::size_t>(c)]);
    EXPECT_TRUE(shop->Vcams[static_cast<std::size_t>(c)]);
    const CustomizationManager::Items& items = shop->ItemsOf(static_cast<Item::ItemType>(c));
    Transform* content = shop->ContentOf(c);
    ASSERT_NE(content, nullptr);
    // Checked before the inner loop because GetChild(i) below relies on one child for each item.
    ASSERT_EQ(content->childCount(), static_cast<int>(items.size()));
    EXPECT_GE(items.size(), 2u);
    // Counters for this category; each bool added to them counts as 0 or 1.
    int defaults = 0, worn = 0, cashItems = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item* item = items[i].get();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(static_cast<int>(item->Type), c) << item->Pref;
      EXPECT_TRUE(prefs.insert(item->Pref).second) << "a second item keyed " << item->Pref;
      const auto* button = content->GetChild(static_cast<int>(i))->GetComponent<ItemButton>();
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->item.get(), item) << "button " << i;
      defaults += item->DefaultItem;
      worn += item->isEquipped;
      // An item's object is active exactly while it is worn, so with one worn item a category
      // shows one object.
      EXPECT_EQ(item->gameObject().activeSelf(), item->isEquipped) << item->Pref;
      cashItems += item->PurchaseWithCash && item->price > 0;
      starItem = starItem || item->PurchaseWithStars;
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(worn, 1) << "the first run wears the default";
    // Every category needs something to buy for cash at a price above 0, while one star item is
    // enough for the whole shop.
    EXPECT_GE(cashItems, 1);
  }
  EXPECT_TRUE(starItem);
  ExpectNoErrors();
}

TEST_F(DemoMenus, TheShopsStartButtonLeadsToTheLevelSelectionBehindItsBarlessOverlay) {
  SceneManager::LoadScene("Customization");
  world.RunFor(3);
  ASSERT_TRUE(UiInput::Click(Find("#start")));
  world.RunFrames(1);
  // The overlay is looked up one frame after the click, while the shop is still there; the longer
  // run that follows ends in the next scene.
  EXPECT_TRUE(Find("#shop-loading")->activeInHierarchy());
  world.RunFor(3);
  EXPECT_EQ(ActiveScene(), "LevelSelection");
  ExpectNoErrors();
}

TEST_F(DemoMenus, EachLevelButtonStoresItsOwnLevelAndLoadsTheLevelRoad) {
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // With 2 stored as the highest level reached, all three buttons can be clicked.
    PlayerPrefs::SetInt("UnlockLevel", 2);
    // -1 is no level's index, so a click that stores nothing cannot pass for one that stored the
    // right level.
    PlayerPrefs::SetInt("Level", -1);
    SceneManager::LoadScene("LevelSelection");
    world.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevels"), 3);
    // Button ids count from 1 and stored levels from 0: level 0 is clicked on #level-button-1.
    ASSERT_TRUE(UiInput::Click(Find("#level-button-" + std::to_string(level + 1))));
    // Read with no frame in between, so the click itself has to store the level, ahead of the
    // Gameplay scene that needs it.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), level);
    world.RunFor(3);
    EXPECT_EQ(ActiveScene(), "Gameplay");
  }
  ExpectNoErrors();
}

TEST_F(DemoMenus, OnlyTheLevelsReachedArePlayable) {
  // The stored value is the highest playable index counted from 0: 1 opens indexes 0 and 1, which
  // are buttons 1 and 2, and leaves button 3 locked.
  PlayerPrefs::SetInt("UnlockLevel", 1);
  SceneManager::LoadScene("LevelSelection");
  world.RunFrames(2);
  for (int n : {1, 2, 3}) {
    const std::string id = "#level-button-" + std::to_string(n);
    GameObject* button = Find(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetComponent<Button>()->interactable, n <= 2) << id;
    EXPECT_EQ(Find(id + "-open")->activeSelf(), n <= 2) << id;
    EXPECT_EQ(Find(id + "-locked")->activeSelf(), n > 2) << id;
  }
  ExpectNoErrors();
}

}  // namespace
