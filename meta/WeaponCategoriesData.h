#pragma once
// One saved weapon category and its weapons.
#include "meta/RecordSupport.h"
#include "meta/WeaponSelectionData.h"

class WeaponCategoriesData {
 public:
  // `size` empty slots.
  explicit WeaponCategoriesData(int size);
  explicit WeaponCategoriesData(BlankRecord) {}

  RecordArray<WeaponSelectionData> Weapon;

  bool operator==(const WeaponCategoriesData& other) const;
};
