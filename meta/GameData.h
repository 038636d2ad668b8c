#pragma once
// The root of the game-data file.
#include <optional>

#include "meta/CharacterData.h"
#include "meta/EpisodeData.h"
#include "meta/PlayerData.h"
#include "meta/RecordSupport.h"
#include "meta/WeaponData.h"

class GameData {
 public:
  // The default graph: no coins, character 0, the default weapons, and one unlocked episode of
  // ten levels "Level1" to "Level10" with only the first unlocked.
  GameData();
  explicit GameData(BlankRecord) {}

  std::optional<PlayerData> m_PlayerData;
  std::optional<CharacterData> m_CharacterData;
  std::optional<WeaponData> m_WeaponData;
  int CurrentEpisode = 0;
  int CurrentLevel = 0;
  RecordArray<EpisodeData> m_EpisodeData;

  bool operator==(const GameData&) const = default;
};
