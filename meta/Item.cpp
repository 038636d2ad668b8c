/*
 * Keeps a shop item's flags and visibility in step with its preferences. Equipping and unequipping
 * write the worn key and then run Init, which reloads both flags and shows or hides the object.
 * Actions on a whole category go through the CustomizationManager instance and do nothing when
 * there is none.
 */
#include "meta/Item.h"

#include "meta/CustomizationManager.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

void Item::Init() {
  if (PlayerPrefs::GetInt(FirstTimeKey(), 0) == 0) {
    if (DefaultItem && PlayerPrefs::GetInt(Pref, 0) == 0) {
      PlayerPrefs::SetInt(Pref, 1);
      PlayerPrefs::SetInt(EquipKey(), 1);
      PlayerPrefs::SetInt(FirstTimeKey(), 1);
      Unlock = true;
      isEquipped = true;
      gameObject().SetActive(true);
      return;
    }
    // The designer's flag counts only on this first run; later the stored value overwrites it
    // below.
    if (Unlock) PlayerPrefs::SetInt(Pref, 1);
    PlayerPrefs::SetInt(FirstTimeKey(), 1);
  }
  Unlock = PlayerPrefs::GetInt(Pref, 0) == 1;
  isEquipped = EquipState();
  gameObject().SetActive(isEquipped);
}

void Item::EquipItem() {
  PlayerPrefs::SetInt(EquipKey(), 1);
  Init();
}

void Item::UnEquipItem() {
  PlayerPrefs::SetInt(EquipKey(), 0);
  Init();
}

bool Item::EquipState() const {
  return PlayerPrefs::GetInt(EquipKey(), 0) == 1;
}

// Does not put the item on or show it; that takes EquipItem.
void Item::Buy() {
  PlayerPrefs::SetInt(Pref, 1);
  Unlock = true;
}

void Item::UnequipAllItems() {
  if (auto* shop = CustomizationManager::Instance()) shop->UnequipAllItems(shop->ItemsOf(Type));
}

void Item::Refresh() {
  if (auto* shop = CustomizationManager::Instance()) shop->ResetItems(shop->ItemsOf(Type));
}

void Item::Describe(TypeInfo<Item>& t) {
  t.field("DefaultItem", &Item::DefaultItem)
      .field("Pref", &Item::Pref)
      .field("Unlock", &Item::Unlock)
      .field("price", &Item::price)
      .field("Type", &Item::Type)
      .field("PurchaseWithCash", &Item::PurchaseWithCash)
      .field("PurchaseWithStars", &Item::PurchaseWithStars)
      .field("isEquipped", &Item::isEquipped);
}

REGISTER_TYPE(Item);
