#include "meta/WeaponCategoriesData.h"

WeaponCategoriesData::WeaponCategoriesData(int size)
    : Weapon(std::in_place, CheckedSlotCount(size, "WeaponCategoriesData")) {}

bool WeaponCategoriesData::operator==(const WeaponCategoriesData& other) const {
  return SameRecords(Weapon, other.Weapon);
}
