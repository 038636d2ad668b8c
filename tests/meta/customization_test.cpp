// The customization shop: first-run items, the price bar, buying, wearing, previews and the
// preview character's idle loop.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "meta/CustomizationManager.h"
#include "meta/ItemButton.h"
#include "meta/SaveManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/persistence/preferences.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace {

// The caller owns the controller; the fixture keeps it and hands the Animator a plain pointer.
// Idle0 to Idle6 are the seven variants the idle loop picks from by number.
std::unique_ptr<RuntimeAnimatorController> PreviewController() {
  auto controller = std::make_unique<RuntimeAnimatorController>();
  controller->AddLayer("Base Layer");
  controller->Layer(0).AddState("Idle");
  controller->Layer(0).AddState("Init");
  for (int i = 0; i < 7; ++i) controller->Layer(0).AddState("Idle" + std::to_string(i));
  controller->AddParameter("Start", AnimatorControllerParameterType::Bool);
  return controller;
}

struct ItemSpec {
  const char* pref;
  bool defaultItem = false;
  bool unlock = false;
  int price = 0;
  bool cash = true;
  bool stars = false;
};

// Every category gets a default item "<Category>0" and a cash item "<Category>1" at 50 unless a
// test gives it other items.
struct Shop : ::testing::Test {
  World world;
  std::unique_ptr<RuntimeAnimatorController> controller = PreviewController();
  CustomizationManager* shop = nullptr;
  SaveManager* cash = nullptr;
  std::array<std::vector<ItemSpec>, Item::kCategories> specs;
  std::array<std::unique_ptr<Sprite>, 3> sprites{
      std::make_unique<Sprite>(), std::make_unique<Sprite>(), std::make_unique<Sprite>()};

  Shop() {
    // All names are stored before the second loop takes pointers to them. A push_back can move the
    // strings to new memory, and the characters of short ones move along, so a pointer taken in
    // between could dangle. For the same reason prefs must not change later. Category c has its
    // names at 2c and 2c + 1: for category 3 that is prefs[6], "Cat3_0", and prefs[7], "Cat3_1".
    for (int c = 0; c < Item::kCategories; ++c) {
      const std::string base = "Cat" + std::to_string(c) + "_";
      prefs.push_back(base + "0");
      prefs.push_back(base + "1");
    }
    for (int c = 0; c < Item::kCategories; ++c)
      specs[static_cast<std::size_t>(c)] = {
          ItemSpec{prefs[static_cast<std::size_t>(2 * c)].c_str(), true},
          ItemSpec{prefs[static_cast<std::size_t>(2 * c + 1)].c_str(), false, false, 50}};
  }
  std::vector<std::string> prefs;

  // Builds the shop from specs. Tests change specs and write preferences before they call it,
  // because the first-run or later-run rules have been applied by the time it returns.
  void Make(int startCash = 0) {
    PlayerPrefs::SetInt("Cash", startCash);
    cash = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* go = GameObject::Create("Shop");
    shop = go->AddComponent<CustomizationManager>();
    GameObject* hero = GameObject::Create("Preview");
    shop->Player = hero->AddComponent<Animator>();
    shop->Player->runtimeAnimatorController(controller.get());
    shop->BoxCollider = hero->AddComponent<BoxCollider>();
    shop->LayoutPanel = GameObject::Create("Categories");
    for (int c = 0; c < Item::kCategories; ++c) {
      shop->Layouts.emplace_back(GameObject::Create("Panel" + std::to_string(c)));
      auto* cam = GameObject::Create("Cam" + std::to_string(c))->AddComponent<VirtualCamera>();
      shop->Vcams.emplace_back(cam);
    }
    // Has to be the last one: the preview test finds the overview camera with Vcams.back().
    shop->Vcams.emplace_back(GameObject::Create("Overview")->AddComponent<VirtualCamera>());
    for (int c = 0; c < Item::kCategories; ++c) {
      auto& items =
          const_cast<CustomizationManager::Items&>(shop->ItemsOf(static_cast<Item::ItemType>(c)));
      GameObject* content = GameObject::Create("Content" + std::to_string(c));
      SetContent(c, &content->transform());
      for (const ItemSpec& s : specs[static_cast<std::size_t>(c)]) {
        auto* item = GameObject::Create(s.pref, &hero->transform())->AddComponent<Item>();
        item->Pref = s.pref;
        item->DefaultItem = s.defaultItem;
        item->Unlock = s.unlock;
        item->price = s.price;
        item->PurchaseWithCash = s.cash;
        item->PurchaseWithStars = s.stars;
        item->Type = static_cast<Item::ItemType>(c);
        items.emplace_back(item);
        // Item and button are created in the same step, so child i of the content belongs to item
        // i of the category. Tests rely on that when they use one index for both Press and ItemAt.
        GameObject* button =
            GameObject::Create(std::string("Button") + s.pref, &content->transform());
        button->AddComponent<ItemButton>()->item = item;
      }
    }
    // All start hidden, so a part that a test finds active was switched on by the shop.
    for (auto* b : {&shop->BuyButton, &shop->SelectButton, &shop->PlayButton,
                    &shop->BackLayoutButton, &shop->BackSceneButton, &shop->PriceBar,
                    &shop->BuyPanel, &shop->NoCashPanel, &shop->UI}) {
      *b = GameObject::Create("Part");
      (*b)->SetActive(false);
    }
    shop->PriceText = GameObject::Create("Price")->AddComponent<Text>();
    shop->PriceImage = GameObject::Create("PriceIcon")->AddComponent<Image>();
    shop->SelectionImage = GameObject::Create("Frame")->AddComponent<Image>();
    shop->CashImage = sprites[0].get();
    shop->StarImage = sprites[1].get();
    shop->TickImage = sprites[2].get();
    world.RunFrames(1);
  }
  // Turns a category number into the matching content field. The order of the table has to follow
  // the values of Item::ItemType: index 2 is EyeWearContent as ItemType::EyeWear is 2. A number
  // outside 0 to 9 would read past the table.
  void SetContent(int c, Transform* t) {
    Ref<Transform>* contents[] = {
        &shop->TopWearContent,  &shop->HairContent,  &shop->EyeWearContent, &shop->EarringsContent,
        &shop->NecklaceContent, &shop->RingsContent, &shop->WatchesContent, &shop->ShirtsContent,
        &shop->TrousersContent, &shop->ShoesContent};
    *contents[c] = t;
  }
  Item& ItemAt(int category, int i) {
    return *shop->ItemsOf(static_cast<Item::ItemType>(category))[static_cast<std::size_t>(i)];
  }
  // Does what a tap does: the button becomes the selected object of the event system, and
  // SelectItem works from that selection. A button that is no longer alive is passed as null.
  // Tests open the category with SelectLayout beforehand.
  void Press(int category, int i) {
    GameObject* button = shop->ContentOf(category)->GetChild(i)->gameObject().IsAlive()
                             ? &shop->ContentOf(category)->GetChild(i)->gameObject()
                             : nullptr;
    EventSystem::current()->SetSelectedGameObject(button);
    shop->SelectItem();
  }
  // Counts the isEquipped flags and not the visible objects, since a previewed item is visible
  // without being worn.
  int WornIn(int category) {
    int worn = 0;
    for (const Ref<Item>& item : shop->ItemsOf(static_cast<Item::ItemType>(category)))
      worn += item->isEquipped ? 1 : 0;
    return worn;
  }
};

TEST_F(Shop, TheFirstRunWearsTheDefaultsOwnsTheUnlockedAndHidesTheRest) {
  // One item for each first-run rule: HairA is a default, HairB is unlocked by its spec, HairC is
  // neither and stays unowned. HairB shows that owning an item does not put it on.
  specs[1] = {ItemSpec{"HairA", true}, ItemSpec{"HairB", false, true, 30},
              ItemSpec{"HairC", false, false, 30}};
  Make();
  // (item, owned, worn, shown)
  struct Row {
    int i;
    bool owned, worn, shown;
  };
  for (const Row& r :
       {Row{0, true, true, true}, Row{1, true, false, false}, Row{2, false, false, false}}) {
    Item& item = ItemAt(1, r.i);
    SCOPED_TRACE(item.Pref);
    EXPECT_EQ(PlayerPrefs::GetInt(item.Pref), r.owned ? 1 : 0);
    EXPECT_EQ(item.isEquipped, r.worn);
    EXPECT_EQ(item.gameObject().activeSelf(), r.shown);
    // The mark is set for HairC as well, although it got nothing, so the first-run rules are over
    // for it too.
    EXPECT_EQ(PlayerPrefs::GetInt(item.FirstTimeKey()), 1);
  }
}

TEST_F(Shop, ALaterRunKeepsWhatThePreferencesSayAndRunsTheFirstTimeRulesNoMore) {
  // A default taken off and a bought item worn in an earlier run.
  for (const char* pref : {"HairA", "HairC"}) {
    PlayerPrefs::SetInt(pref, 1);
    PlayerPrefs::SetInt(std::string("FirstTimeDefaultItem") + pref, 1);
  }
  PlayerPrefs::SetInt("HairAEquip", 0);
  PlayerPrefs::SetInt("HairCEquip", 1);
  // HairB has the mark but no ownership entry, so the stored state must win over the true in its
  // spec.
  PlayerPrefs::SetInt("FirstTimeDefaultItemHairB", 1);
  specs[1] = {ItemSpec{"HairA", true}, ItemSpec{"HairB", false, true, 30},
              ItemSpec{"HairC", false, false, 30}};
  Make();
  EXPECT_FALSE(ItemAt(1, 0).isEquipped);
  EXPECT_FALSE(ItemAt(1, 0).gameObject().activeSelf());
  EXPECT_FALSE(ItemAt(1, 1).Unlock) << "the designer's unlock counts on the first run only";
  EXPECT_TRUE(ItemAt(1, 2).isEquipped);
  EXPECT_TRUE(ItemAt(1, 2).gameObject().activeSelf());
}

TEST_F(Shop, TwoDefaultsInACategoryAreBothWornAndTheFirstIsSelected) {
  specs[2] = {ItemSpec{"EyeA", false, false, 10}, ItemSpec{"EyeB", true}, ItemSpec{"EyeC", true}};
  Make();
  EXPECT_EQ(WornIn(2), 2);
  // The result is an index into the list, not an item: EyeA at 0 is not worn, so EyeB at 1 is the
  // first one that is. Starting up does not reduce the two defaults to one.
  EXPECT_EQ(shop->GetSelectedItem(shop->ItemsOf(Item::ItemType::EyeWear)), 1);
}

TEST_F(Shop, BuyingWithExactlyThePricePaysOnceAndWearsOneItemPerCategory) {
  Make(50);
  shop->SelectLayout(0);
  Press(0, 1);
  shop->Buy();
  EXPECT_TRUE(shop->BuyPanel->activeSelf());
  shop->ConfirmBuy();
  shop->ConfirmBuy();  // the dialog pressed twice
  EXPECT_EQ(cash->Cash(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(ItemAt(0, 1).Pref), 1);
  EXPECT_TRUE(ItemAt(0, 1).isEquipped);
  // In category 0 the bought item replaces the default; the others still wear theirs.
  for (int c = 0; c < Item::kCategories; ++c) EXPECT_EQ(WornIn(c), 1) << "category " << c;
  EXPECT_EQ(shop->PriceText->text(), "Equipped");
}

TEST_F(Shop, TooLittleCashOffersTheNoCashDialogAndChangesNothing) {
  // One short of the price. ConfirmBuy makes its own check of the cash, so the closed BuyPanel is
  // not the only guard.
  Make(49);
  shop->SelectLayout(0);
  Press(0, 1);
  shop->Buy();
  EXPECT_TRUE(shop->NoCashPanel->activeSelf());
  EXPECT_FALSE(shop->BuyPanel->activeSelf());
  EXPECT_EQ(cash->Cash(), 49);
  EXPECT_EQ(PlayerPrefs::GetInt(ItemAt(0, 1).Pref), 0);
  // A confirm that slips through anyway (a dialog left open while the cash went) pays nothing.
  shop->ConfirmBuy();
  EXPECT_EQ(cash->Cash(), 49);
  EXPECT_EQ(PlayerPrefs::GetInt(ItemAt(0, 1).Pref), 0);
}

struct BarCase {
  const char* what;
  int item;  // in category 3: 0 worn default, 1 owned, 2 cash, 3 stars, 4 both
  const char* text;
  int sprite;  // 0 cash, 1 star, 2 tick
  bool red, buy, select;
};

class PriceBar : public Shop, public ::testing::WithParamInterface<BarCase> {};

TEST_P(PriceBar, DescribesTheSelectedItem) {
  specs[3] = {ItemSpec{"Ear0", true}, ItemSpec{"Ear1", false, true, 20},
              ItemSpec{"Ear2", false, false, 20}, ItemSpec{"Ear3", false, false, 30, false, true},
              ItemSpec{"Ear4", false, false, 40, true, true}};
  // No cash at all, yet the buy button is expected for the items not owned: the bar goes by the
  // item, not by what the player can pay.
  Make();
  shop->SelectLayout(3);
  Press(3, GetParam().item);
  EXPECT_EQ(shop->PriceText->text(), GetParam().text);
  // Compared by address, as the three sprites are all default-made.
  EXPECT_EQ(shop->PriceImage->sprite.get(),
            sprites[static_cast<std::size_t>(GetParam().sprite)].get());
  EXPECT_EQ(shop->PriceImage->color == Color(1, 0, 0, 1), GetParam().red);
  EXPECT_EQ(shop->BuyButton->activeSelf(), GetParam().buy);
  EXPECT_EQ(shop->SelectButton->activeSelf(), GetParam().select);
}

// The last row has both flags: it shows the star, although such an item is paid for in cash. Only
// the worn item turns the icon red.
INSTANTIATE_TEST_SUITE_P(Items, PriceBar,
                         ::testing::Values(BarCase{"worn", 0, "Equipped", 2, true, false, false},
                                           BarCase{"owned", 1, "Owned", 2, false, false, true},
                                           BarCase{"for cash", 2, "$20", 0, false, true, false},
                                           BarCase{"for stars", 3, "$30", 1, false, true, false},
                                           BarCase{"both", 4, "$40", 1, false, true, false}));

TEST_F(Shop, AStarItemCannotBeBoughtAndAnItemWithBothFlagsIsBoughtWithCash) {
  specs[3] = {ItemSpec{"Ear0", true}, ItemSpec{"Ear3", false, false, 30, false, true},
              ItemSpec{"Ear4", false, false, 40, true, true}};
  Make(100);
  shop->SelectLayout(3);
  Press(3, 1);
  shop->Buy();
  shop->GiveReward();
  EXPECT_FALSE(shop->BuyPanel->activeSelf());
  EXPECT_EQ(cash->Cash(), 100);
  Press(3, 2);
  // Here the reward adds 200, from 100 to 300, while it added nothing with the star item selected.
  // The purchase then takes the price of 40 and leaves 260.
  shop->GiveReward();
  EXPECT_EQ(cash->Cash(), 300);
  shop->Buy();
  EXPECT_TRUE(shop->BuyPanel->activeSelf());
  shop->ConfirmBuy();
  EXPECT_EQ(cash->Cash(), 260);
}

TEST_F(Shop, APreviewShowsTheItemAndBackPutsTheWornOneBackStoringNothing) {
  Make();
  shop->SelectLayout(5);
  Press(5, 1);
  world.RunFrames(2);
  EXPECT_TRUE(ItemAt(5, 1).gameObject().activeSelf());
  EXPECT_FALSE(ItemAt(5, 0).gameObject().activeSelf());
  // Back has only visibility to undo: both preferences of the previewed item still read 0
  // afterwards. The last camera is the overview, and the play button returns with it.
  shop->BackButton();
  EXPECT_TRUE(ItemAt(5, 0).gameObject().activeSelf());
  EXPECT_FALSE(ItemAt(5, 1).gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(ItemAt(5, 1).Pref), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(ItemAt(5, 1).EquipKey()), 0);
  EXPECT_TRUE(shop->Vcams.back()->gameObject().activeSelf());
  EXPECT_TRUE(shop->PlayButton->activeSelf());
}

// Answers the top of every range it is asked for, and keeps the ranges.
struct RangeRecorder : RandomSource {
  std::vector<std::pair<int, int>> asked;
  double NextUnit() override { return 1; }
  // The upper bound is not included, so the top answer is one below it: 6 for {0, 7} and 10 for
  // {7, 11}. With the longest wait each time, the number of rounds in a given time can be worked
  // out.
  int NextInt(int minInclusive, int maxExclusive) override {
    asked.emplace_back(minInclusive, maxExclusive);
    return maxExclusive - 1;
  }
};

TEST_F(Shop, TheIdleLoopAsksForVariantsZeroToSixAndWaitsOfSevenToTenSeconds) {
  RangeRecorder recorder;
  // Set before Make, so that the first draw is recorded too.
  Random::SetSource(&recorder);
  Make();
  world.RunFor(2.6);
  ASSERT_TRUE(shop->UI->activeSelf());
  world.RunFrames(1);
  // During a blend the variant is the next state and after it the current one; either counts.
  EXPECT_TRUE(shop->Player->GetNextAnimatorStateInfo(0).IsName("Idle6") ||
              shop->Player->GetCurrentAnimatorStateInfo(0).IsName("Idle6"));
  world.RunFor(100);
  // The recorder is a local variable, so the source is taken back before it goes out of scope.
  Random::SetSource(nullptr);
  // Two draws a round, a round every 10 s with the top of each range.
  ASSERT_GE(recorder.asked.size(), 20u);
  // The first round begins within about 2.6 s and ten more follow in the 100 s: 11 rounds, 22
  // draws. The limits leave one round of slack on each side.
  ASSERT_LE(recorder.asked.size(), 24u);
  for (std::size_t i = 0; i < recorder.asked.size(); ++i)
    EXPECT_EQ(recorder.asked[i], (i % 2 == 0 ? std::pair{0, 7} : std::pair{7, 11})) << "draw " << i;
}

}  // namespace
