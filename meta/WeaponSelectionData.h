#pragma once
// One weapon of a category in the game-data file: its name and whether it is unlocked.
#include "meta/RecordSupport.h"

class WeaponSelectionData {
 public:
  // The name is the one shared "Weapon" string.
  explicit WeaponSelectionData(bool isunlock);
  explicit WeaponSelectionData(BlankRecord) {}

  RecordString Name;
  bool unlock = false;

  // The string every weapon made by the constructor shares.
  static const RecordString& DefaultName();

  bool operator==(const WeaponSelectionData& other) const;
};
