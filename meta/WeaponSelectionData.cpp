/*
 * Makes weapons that share one default name string; equality compares the name's text and the
 * unlock state, not the pointer.
 */
#include "meta/WeaponSelectionData.h"

WeaponSelectionData::WeaponSelectionData(bool isunlock) : Name(DefaultName()), unlock(isunlock) {}

const RecordString& WeaponSelectionData::DefaultName() {
  static const RecordString name = ShareString("Weapon");
  return name;
}

bool WeaponSelectionData::operator==(const WeaponSelectionData& other) const {
  return SameText(Name, other.Name) && unlock == other.unlock;
}
