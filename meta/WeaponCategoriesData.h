#pragma once
// One category of weapons in the game-data file.
#include "meta/RecordSupport.h"
#include "meta/WeaponSelectionData.h"

class WeaponCategoriesData {
 public:
  // `size` empty slots.
  explicit WeaponCategoriesData(int size);
  explicit WeaponCategoriesData(BlankRecord) {}

  RecordArray<WeaponSelectionData> Weapon;

  bool operator==(const WeaponCategoriesData&) const = default;
};
