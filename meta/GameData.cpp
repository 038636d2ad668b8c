#include "meta/GameData.h"

#include <string>

namespace {
constexpr int kDefaultLevels = 10;
}  // namespace

GameData::GameData()
    : m_PlayerData(std::make_shared<PlayerData>(0)),
      m_CharacterData(std::make_shared<CharacterData>(0)),
      m_WeaponData(std::make_shared<WeaponData>()),
      m_EpisodeData(std::in_place) {
  auto episode = std::make_shared<EpisodeData>(kDefaultLevels, true);
  for (int i = 0; i < kDefaultLevels; ++i)
    (*episode->m_LevelData)[i] =
        std::make_shared<LevelData>(ShareString("Level" + std::to_string(i + 1)), i == 0);
  m_EpisodeData->push_back(std::move(episode));
}

bool GameData::operator==(const GameData& other) const {
  return SameRecord(m_PlayerData, other.m_PlayerData) &&
         SameRecord(m_CharacterData, other.m_CharacterData) &&
         SameRecord(m_WeaponData, other.m_WeaponData) && CurrentEpisode == other.CurrentEpisode &&
         CurrentLevel == other.CurrentLevel && SameRecords(m_EpisodeData, other.m_EpisodeData);
}
