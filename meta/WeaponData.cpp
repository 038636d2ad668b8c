/*
 * Builds the default weapon table in place.
 */
#include "meta/WeaponData.h"

namespace {
constexpr int kCategories = 2;
constexpr int kWeaponsPerCategory = 5;
}  // namespace

WeaponData::WeaponData() : m_Weapons(std::in_place) {
  for (int c = 0; c < kCategories; ++c) {
    std::optional<WeaponCategoriesData>& category =
        m_Weapons->emplace_back(std::in_place, kWeaponsPerCategory);
    // The category arrives with its slots empty; this fills each one, and w == 0 unlocks just the
    // first.
    for (int w = 0; w < kWeaponsPerCategory; ++w) (*category->Weapon)[w].emplace(w == 0);
  }
}
