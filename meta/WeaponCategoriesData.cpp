/*
 * Makes a category of empty slots, clamping the count first.
 */
#include "meta/WeaponCategoriesData.h"

WeaponCategoriesData::WeaponCategoriesData(int size)
    : Weapon(std::in_place, CheckedSlotCount(size, "WeaponCategoriesData")) {}
