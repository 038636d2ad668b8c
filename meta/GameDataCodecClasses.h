#pragma once
// Where each game-data record type sits in the codec's schema, for the codec's own parts.
#include <cstddef>

#include "meta/GameData.h"

namespace GameDataCodec {

// Indexes into the schema, in the order Schema() lists the classes.
enum ClassIndex : std::size_t {
  kGameData,
  kPlayerData,
  kCharacterData,
  kWeaponData,
  kWeaponCategoriesData,
  kWeaponSelectionData,
  kEpisodeData,
  kLevelData,
};

// The schema class of each record type below the root.
template <class T>
inline constexpr std::size_t kClassOf = 0;
template <>
inline constexpr std::size_t kClassOf<PlayerData> = kPlayerData;
template <>
inline constexpr std::size_t kClassOf<CharacterData> = kCharacterData;
template <>
inline constexpr std::size_t kClassOf<WeaponData> = kWeaponData;
template <>
inline constexpr std::size_t kClassOf<WeaponCategoriesData> = kWeaponCategoriesData;
template <>
inline constexpr std::size_t kClassOf<WeaponSelectionData> = kWeaponSelectionData;
template <>
inline constexpr std::size_t kClassOf<EpisodeData> = kEpisodeData;
template <>
inline constexpr std::size_t kClassOf<LevelData> = kLevelData;

}  // namespace GameDataCodec
