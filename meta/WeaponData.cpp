#include "meta/WeaponData.h"

namespace {
constexpr int kCategories = 2;
constexpr int kWeaponsPerCategory = 5;
}  // namespace

WeaponData::WeaponData() : m_Weapons(std::in_place) {
  for (int c = 0; c < kCategories; ++c) {
    auto category = std::make_shared<WeaponCategoriesData>(kWeaponsPerCategory);
    for (int w = 0; w < kWeaponsPerCategory; ++w)
      (*category->Weapon)[w] = std::make_shared<WeaponSelectionData>(w == 0);
    m_Weapons->push_back(std::move(category));
  }
}

bool WeaponData::operator==(const WeaponData& other) const {
  return CurrentLightWeapon == other.CurrentLightWeapon &&
         CurrentHeavyWeapon == other.CurrentHeavyWeapon &&
         CurrentRangedWeapon == other.CurrentRangedWeapon &&
         SameRecords(m_Weapons, other.m_Weapons);
}
