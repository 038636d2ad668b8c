#pragma once
// The chosen weapons and the weapon categories of the game-data file.
#include "meta/RecordSupport.h"
#include "meta/WeaponCategoriesData.h"

class WeaponData {
 public:
  // Two categories of five weapons, the first of each unlocked.
  WeaponData();
  explicit WeaponData(BlankRecord) {}

  int CurrentLightWeapon = 0;
  int CurrentHeavyWeapon = 0;
  int CurrentRangedWeapon = 0;
  RecordArray<WeaponCategoriesData> m_Weapons;

  bool operator==(const WeaponData&) const = default;
};
