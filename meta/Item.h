#pragma once
// One wearable of the preview character in the customization shop. Its owned and worn state lives
// in integer preferences: `Pref` (owned), `Pref`+"Equip" (worn) and
// "FirstTimeDefaultItem"+`Pref` (its first-run rules have run). Its object shows while it is worn.
#include <string>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

class Item : public Behaviour {
 public:
  // Also the category index everywhere in the shop.
  enum class ItemType {
    TopWear = 0,
    Hair = 1,
    EyeWear = 2,
    Earrings = 3,
    Necklace = 4,
    Rings = 5,
    Watches = 6,
    Shirts = 7,
    Trousers = 8,
    Shoes = 9
  };
  static constexpr int kCategories = 10;

  bool DefaultItem = false;
  std::string Pref;
  bool Unlock = false;  // designer: owned from the start; at run time: owned
  int price = 0;
  ItemType Type = ItemType::TopWear;
  bool PurchaseWithCash = false;
  bool PurchaseWithStars = false;  // there is no star balance: such items cannot be bought
  bool isEquipped = false;

  void Init();
  void EquipItem();
  void UnEquipItem();
  bool EquipState() const;
  // Marks it owned; the payment is the shop's.
  void Buy();
  // Every item of its category, itself included, takes itself off.
  void UnequipAllItems();
  // Hides every item of its category.
  void Refresh();

  std::string EquipKey() const { return Pref + "Equip"; }
  std::string FirstTimeKey() const { return "FirstTimeDefaultItem" + Pref; }

  static void Describe(TypeInfo<Item>& t);
};

template <>
struct EnumNames<Item::ItemType> {
  using T = Item::ItemType;
  static constexpr std::pair<T, const char*> values[] = {
      {T::TopWear, "TopWear"},   {T::Hair, "Hair"},         {T::EyeWear, "EyeWear"},
      {T::Earrings, "Earrings"}, {T::Necklace, "Necklace"}, {T::Rings, "Rings"},
      {T::Watches, "Watches"},   {T::Shirts, "Shirts"},     {T::Trousers, "Trousers"},
      {T::Shoes, "Shoes"}};
};
