#pragma once
// The saved weapons: which are unlocked and which are equipped.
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

  bool operator==(const WeaponData& other) const;
};
