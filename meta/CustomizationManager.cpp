/*
 * Runs a shop screen in which one index picks a category's item list, button parent, panel and
 * camera together. Start prepares the items and brings up the UI after a delay; SelectLayout then
 * opens a category, and SelectItem follows the pressed button. Both set SelectedItem, which the
 * price display, buying and equipping all read, so a choice has to come before them. Buy only
 * opens a dialog, while ConfirmBuy takes the cash and goes on to equip the item through Select.
 */
#include "meta/CustomizationManager.h"

#include <string>

#include "framework/ButtonSound.h"
#include "framework/SceneLoadingOverlay.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "meta/ItemButton.h"
#include "meta/SaveManager.h"
#include "meta/SceneDataHandler.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace {
const char* const kComponent = "CustomizationManager";
constexpr int kReward = 200;
// ItemsOf returns a reference, so it needs a lasting empty list for a value that matches no case.
const CustomizationManager::Items kNoItems;

// An unset object is skipped without a log line, so optional parts of the screen can be left out.
void Show(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

Ref<CustomizationManager> CustomizationManager::_Instance;

CustomizationManager* CustomizationManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void CustomizationManager::Awake() {
  ClaimInstance(_Instance, this);
}

void CustomizationManager::Start() {
  InitItems();
  if (Player) {
    // The flag stays true during the opening and is cleared by InitUI.
    Player->SetBool("Start", true);
    Player->CrossFadeInFixedTime("Init", 1.f);
  }
  // InitUI is named by a string here, so renaming it means changing this line and its entry in
  // Describe as well.
  Invoke("InitUI", 2.5f);
  DataHandler = SceneDataHandler::Instance();
}

void CustomizationManager::InitUI() {
  if (Player) Player->SetBool("Start", false);
  Show(UI, true);
  StartCoroutine(AnimateCharacter());
}

Routine CustomizationManager::AnimateCharacter() {
  // One round after another while the shop's object is active.
  for (;;) {
    // Both ends are included, which gives seven states, "Idle0" to "Idle6". Each is held for 7 to
    // 10 whole seconds before the next draw, which may pick the same one again.
    const int variant = Random::RangeInclusive(0, 6);
    if (Player) Player->CrossFadeInFixedTime("Idle" + std::to_string(variant), 0.5f);
    // The wait stands outside the Player test; inside it, a missing Player would leave the loop
    // spinning without ever giving control back.
    co_await Seconds(static_cast<float>(Random::RangeInclusive(7, 10)));
  }
}

const CustomizationManager::Items& CustomizationManager::ItemsOf(Item::ItemType type) const {
  switch (type) {
    case Item::ItemType::TopWear:
      return TopWear;
    case Item::ItemType::Hair:
      return Hair;
    case Item::ItemType::EyeWear:
      return EyeWear;
    case Item::ItemType::Earrings:
      return Earrings;
    case Item::ItemType::Necklace:
      return Necklace;
    case Item::ItemType::Rings:
      return Rings;
    case Item::ItemType::Watches:
      return Watches;
    case Item::ItemType::Shirts:
      return Shirts;
    case Item::ItemType::Trousers:
      return Trousers;
    case Item::ItemType::Shoes:
      return Shoes;
  }
  return kNoItems;
}

Transform* CustomizationManager::ContentOf(int category) const {
  // SelectLayout uses the same index here and, cast to ItemType, in ItemsOf. This order must
  // therefore match the enum's values, or the buttons of one category would be paired with the
  // items of another.
  const Ref<Transform>* contents[] = {
      &TopWearContent, &HairContent,    &EyeWearContent, &EarringsContent, &NecklaceContent,
      &RingsContent,   &WatchesContent, &ShirtsContent,  &TrousersContent, &ShoesContent};
  // The bound is Item::kCategories and not the array's length, so a new category needs an entry
  // above too. The result can also be null for a valid category whose content is not set; the
  // caller tests for that.
  if (category < 0 || category >= Item::kCategories) return nullptr;
  return contents[category]->get();
}

void CustomizationManager::InitItems() {
  // Reaches each list by casting 0, 1, 2 and so on, which relies on the category values running
  // from 0 without gaps.
  for (int c = 0; c < Item::kCategories; ++c)
    for (const Ref<Item>& item : ItemsOf(static_cast<Item::ItemType>(c)))
      if (item) item->Init();
}

void CustomizationManager::SetCamera(int index) {
  // All cameras go off before the index is checked, so a bad index leaves none of them active.
  for (const Ref<VirtualCamera>& cam : Vcams)
    if (cam) cam->gameObject().SetActive(false);
  if (index < 0 || index >= static_cast<int>(Vcams.size()) ||
      !Vcams[static_cast<std::size_t>(index)]) {
    _Vantle::LogSetUpError(kComponent, "SetCamera", "no virtual camera " + std::to_string(index));
    return;
  }
  Vcams[static_cast<std::size_t>(index)]->gameObject().SetActive(true);
}

int CustomizationManager::GetSelectedItem(const Items& arr) {
  for (std::size_t i = 0; i < arr.size(); ++i)
    if (arr[i] && arr[i]->isEquipped) {
      // The first equipped item wins, and its index is remembered for later calls.
      SelectedItemNumber = static_cast<int>(i);
      return SelectedItemNumber;
    }
  // With nothing equipped, the index from an earlier call is returned. If Hair last gave 4, a
  // Shoes list without an equipped item gives 4 as well, even when it has only three entries, so
  // callers must check the range.
  return SelectedItemNumber;
}

// True sets the bar up for an open category, false for the category choice. The buy and select
// buttons start hidden in both cases; only LockStateCheck, run later for an open category, brings
// one back.
void CustomizationManager::ShowCategoryBar(bool category) {
  Show(BuyButton, false);
  Show(SelectButton, false);
  Show(BackLayoutButton, category);
  Show(BackSceneButton, !category);
  Show(PriceBar, category);
  Show(PlayButton, !category);
}

// Both page changes end here, so a turn given to the character on one page does not carry over to
// the next.
void CustomizationManager::FaceTheCamera() {
  if (Player) {
    Player->Play("Idle");
    Player->transform().localRotation(Quaternion(0, -1, 0, 0));
  }
  if (BoxCollider) BoxCollider->enabled(true);
}

void CustomizationManager::SelectLayout(int index) {
  // Everything is closed first, so exactly one panel at most is open afterwards.
  for (const Ref<GameObject>& layout : Layouts) Show(layout, false);
  Show(LayoutPanel, false);
  // The one index serves as camera, panel and category number. A value without a camera or panel
  // is logged, and the method still carries on with the rest.
  SetCamera(index);
  if (index >= 0 && index < static_cast<int>(Layouts.size()))
    Show(Layouts[static_cast<std::size_t>(index)], true);
  else
    _Vantle::LogSetUpError(kComponent, "SelectLayout", "no item panel " + std::to_string(index));
  ShowCategoryBar(true);
  // Outside this range SelectedItem keeps its earlier value, and the price display below then
  // describes that item.
  if (index >= 0 && index < Item::kCategories) {
    const Items& items = ItemsOf(static_cast<Item::ItemType>(index));
    const int k = GetSelectedItem(items);
    Transform* content = ContentOf(index);
    // The remembered index may belong to another category: only a real button and item count.
    if (content && SelectionImage && k < content->childCount())
      SelectionImage->transform().SetParent(content->GetChild(k));
    if (k < static_cast<int>(items.size()))
      SelectedItem = items[static_cast<std::size_t>(k)];
    else
      _Vantle::LogSetUpError(
          kComponent, "SelectLayout",
          "category " + std::to_string(index) + " has no item " + std::to_string(k));
  }
  InitItems();
  if (SelectionImage) {
    // The frame may have just changed parents, so its position and scale are set again relative to
    // the new one. Only a RectTransform has an anchored position, hence the cast.
    if (auto* rect = dynamic_cast<RectTransform*>(&SelectionImage->transform()))
      rect->anchoredPosition(Vector2(0, 0));
    SelectionImage->transform().localScale(Vector3(1, 1, 1));
    SelectionImage->gameObject().SetActive(true);
  }
  // Has to come after SelectedItem is set, since it draws the price and buttons from that item.
  LockStateCheck();
  FaceTheCamera();
}

void CustomizationManager::BackButton() {
  for (const Ref<GameObject>& layout : Layouts) Show(layout, false);
  Show(LayoutPanel, true);
  // The last camera belongs to the category choice: with 11 cameras that is index 10. An empty
  // list gives -1, which SetCamera logs.
  SetCamera(static_cast<int>(Vcams.size()) - 1);
  // No LockStateCheck follows here, so the buy and select buttons stay hidden on this page.
  ShowCategoryBar(false);
  InitItems();
  FaceTheCamera();
}

void CustomizationManager::SelectItem() {
  EventSystem* events = EventSystem::current();
  // The item is not passed in but read from the object the event system has selected, so this
  // method works only from a button that carries an ItemButton.
  GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  auto* button = pressed ? pressed->GetComponent<ItemButton>() : nullptr;
  if (!button || !button->item) {
    _Vantle::LogSetUpError(kComponent, "SelectItem",
                           "the pressed object has no ItemButton with an item");
    return;
  }
  SelectedItem = button->item;
  if (SelectionImage) {
    // The selection frame is one shared image that moves to the pressed button, so at most one
    // item is framed.
    SelectionImage->transform().SetParent(&pressed->transform());
    if (auto* rect = dynamic_cast<RectTransform*>(&SelectionImage->transform()))
      rect->anchoredPosition(Vector2(0, 0));
    SelectionImage->gameObject().SetActive(true);
  }
  StartCoroutine(ShowItem());
  LockStateCheck();
}

Routine CustomizationManager::ShowItem() {
  co_await Seconds(0.f);
  // Read after the wait and not before it, so the latest choice is the one shown if it changed in
  // between. An item that is gone by then ends the routine.
  Item* item = SelectedItem.get();
  if (!item) co_return;
  item->Refresh();
  item->gameObject().SetActive(true);
}

void CustomizationManager::LockStateCheck() {
  Item* item = SelectedItem.get();
  if (!item || !PriceImage || !PriceText) {
    _Vantle::LogSetUpError(kComponent, "LockStateCheck",
                           "no selected item, PriceImage or PriceText");
    return;
  }
  // An owned item shows the tick: red and "Equipped" with no select button while worn, white and
  // "Owned" with the button otherwise.
  if (item->Unlock) {
    PriceImage->sprite = TickImage;
    PriceImage->color = item->isEquipped ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
    PriceText->text(item->isEquipped ? "Equipped" : "Owned");
    Show(BuyButton, false);
    Show(SelectButton, !item->isEquipped);
    return;
  }
  PriceImage->gameObject().SetActive(true);
  if (item->PurchaseWithCash) PriceImage->sprite = CashImage;
  // Tested after the cash flag, so an item with both flags shows the star. With neither flag the
  // previous sprite stays.
  if (item->PurchaseWithStars) PriceImage->sprite = StarImage;
  PriceImage->color = Color(1, 1, 1, 1);
  // A price of 250 reads "$250"; the text has the same form for cash and star items.
  PriceText->text("$" + std::to_string(item->price));
  Show(BuyButton, true);
  Show(SelectButton, false);
}

void CustomizationManager::Buy() {
  Item* item = SelectedItem.get();
  if (!item || !item->PurchaseWithCash) return;
  SaveManager* cash = SaveManager::Instance();
  if (!cash) {
    _Vantle::LogSetUpError(kComponent, "Buy", "no SaveManager");
    return;
  }
  // Nothing is paid here, only one of the two panels opens. ConfirmBuy tests the cash again, since
  // the balance can change while the dialog is up.
  Show(cash->HaveCash(item->price) ? BuyPanel : NoCashPanel, true);
}

void CustomizationManager::ConfirmBuy() {
  Item* item = SelectedItem.get();
  if (!item) return;
  // A dialog pressed twice, or left open while the cash went elsewhere, must not pay again or
  // pay with cash that is not there.
  if (item->Unlock) return;
  if (item->PurchaseWithCash) {
    SaveManager* cash = SaveManager::Instance();
    if (!cash || !cash->HaveCash(item->price)) {
      Show(NoCashPanel, true);
      return;
    }
    // The price goes in as a negative amount: an item at 250 adds -250 to the balance.
    cash->AddCash(-item->price);
  }
  item->Buy();
  Select();
  // Comes last, so that the price bar is drawn from the item's state after both the purchase and
  // the equipping.
  LockStateCheck();
}

// Serves the select button as well as ConfirmBuy. It relies on LockStateCheck offering that button
// only for an unlocked item that is not yet equipped.
void CustomizationManager::Select() {
  Item* item = SelectedItem.get();
  if (!item) return;
  // Unequipping goes first; in the other order it could take the new item off again.
  item->UnequipAllItems();
  item->EquipItem();
  Show(SelectButton, false);
}

void CustomizationManager::GiveReward() {
  Item* item = SelectedItem.get();
  // The reward depends on the current selection: without a selected cash item nothing is paid.
  // When it is paid, the amount is fixed and does not follow the item's price.
  if (!item || !item->PurchaseWithCash) return;
  if (SaveManager* cash = SaveManager::Instance()) cash->AddCash(kReward);
}

// Works on the list it is given, so other categories keep what they have equipped.
void CustomizationManager::UnequipAllItems(const Items& items) {
  for (const Ref<Item>& item : items)
    if (item) item->UnEquipItem();
}

// Only switches the objects off; equipment is changed by UnequipAllItems.
void CustomizationManager::ResetItems(const Items& arr) {
  for (const Ref<Item>& item : arr)
    if (item) item->gameObject().SetActive(false);
}

void CustomizationManager::StartGameplay() {
  LoadScene("LevelSelection");
}

void CustomizationManager::LoadScene(std::string scene) {
  StartCoroutine(LoadingScene(std::move(scene)));
}

void CustomizationManager::PressButton() {
  _Vantle::PlayButtonSound(*this, kComponent, ButtonSound.get());
}

Routine CustomizationManager::LoadingScene(std::string scene) {
  // Null takes the place where UIManager passes its slider image, so this loading screen gets no
  // progress image.
  return loadingOverlay_.Load(std::move(scene), Loading, nullptr, operation);
}

void CustomizationManager::Describe(TypeInfo<CustomizationManager>& t) {
  // The strings are the names under which members are reached from outside, so they must stay in
  // step with what refers to them by name, such as the delayed call in Start.
  t.field("Player", &CustomizationManager::Player)
      .field("BoxCollider", &CustomizationManager::BoxCollider)
      .field("LayoutPanel", &CustomizationManager::LayoutPanel)
      .field("Layouts", &CustomizationManager::Layouts)
      .field("TopWear", &CustomizationManager::TopWear)
      .field("Hair", &CustomizationManager::Hair)
      .field("EyeWear", &CustomizationManager::EyeWear)
      .field("Earrings", &CustomizationManager::Earrings)
      .field("Necklace", &CustomizationManager::Necklace)
      .field("Rings", &CustomizationManager::Rings)
      .field("Watches", &CustomizationManager::Watches)
      .field("Shirts", &CustomizationManager::Shirts)
      .field("Trousers", &CustomizationManager::Trousers)
      .field("Shoes", &CustomizationManager::Shoes)
      .field("TopWearContent", &CustomizationManager::TopWearContent)
      .field("HairContent", &CustomizationManager::HairContent)
      .field("EyeWearContent", &CustomizationManager::EyeWearContent)
      .field("EarringsContent", &CustomizationManager::EarringsContent)
      .field("NecklaceContent", &CustomizationManager::NecklaceContent)
      .field("RingsContent", &CustomizationManager::RingsContent)
      .field("WatchesContent", &CustomizationManager::WatchesContent)
      .field("ShirtsContent", &CustomizationManager::ShirtsContent)
      .field("TrousersContent", &CustomizationManager::TrousersContent)
      .field("ShoesContent", &CustomizationManager::ShoesContent)
      .field("Vcams", &CustomizationManager::Vcams)
      .field("UI", &CustomizationManager::UI)
      .field("BuyButton", &CustomizationManager::BuyButton)
      .field("SelectButton", &CustomizationManager::SelectButton)
      .field("PlayButton", &CustomizationManager::PlayButton)
      .field("BackLayoutButton", &CustomizationManager::BackLayoutButton)
      .field("BackSceneButton", &CustomizationManager::BackSceneButton)
      .field("PriceBar", &CustomizationManager::PriceBar)
      .field("PriceText", &CustomizationManager::PriceText)
      .field("PriceImage", &CustomizationManager::PriceImage)
      .field("SelectionImage", &CustomizationManager::SelectionImage)
      .field("BuyPanel", &CustomizationManager::BuyPanel)
      .field("NoCashPanel", &CustomizationManager::NoCashPanel)
      .field("CashImage", &CustomizationManager::CashImage)
      .field("StarImage", &CustomizationManager::StarImage)
      .field("TickImage", &CustomizationManager::TickImage)
      .field("Loading", &CustomizationManager::Loading)
      .field("ButtonSound", &CustomizationManager::ButtonSound)
      .method<void(int)>("SelectLayout", &CustomizationManager::SelectLayout)
      .method<void()>("BackButton", &CustomizationManager::BackButton)
      .method<void()>("SelectItem", &CustomizationManager::SelectItem)
      .method<void()>("Buy", &CustomizationManager::Buy)
      .method<void()>("ConfirmBuy", &CustomizationManager::ConfirmBuy)
      .method<void()>("Select", &CustomizationManager::Select)
      .method<void()>("GiveReward", &CustomizationManager::GiveReward)
      .method<void()>("StartGameplay", &CustomizationManager::StartGameplay)
      .method<void(std::string)>("LoadScene", &CustomizationManager::LoadScene)
      .method<void()>("PressButton", &CustomizationManager::PressButton)
      .method<void()>("ResetPreloader", &CustomizationManager::ResetPreloader)
      .method<void()>("InitUI", &CustomizationManager::InitUI);
}

REGISTER_TYPE(CustomizationManager);
