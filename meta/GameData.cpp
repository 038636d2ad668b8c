/*
 * Builds the default game-data graph.
 */
#include "meta/GameData.h"

#include <string>

namespace {
constexpr int kDefaultLevels = 10;
}  // namespace

GameData::GameData()
    : m_PlayerData(std::in_place, 0),
      m_CharacterData(std::in_place, 0),
      m_WeaponData(std::in_place),
      m_EpisodeData(std::in_place) {
  std::optional<EpisodeData>& episode =
      m_EpisodeData->emplace_back(std::in_place, kDefaultLevels, true);
  // The episode's constructor leaves its slots empty, so each level is emplaced: i = 1 gives a
  // locked "Level2".
  for (int i = 0; i < kDefaultLevels; ++i)
    (*episode->m_LevelData)[i].emplace(ShareString("Level" + std::to_string(i + 1)), i == 0);
}
