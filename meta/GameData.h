#pragma once
// The player's saved progress as one record graph.
#include <memory>

#include "meta/CharacterData.h"
#include "meta/EpisodeData.h"
#include "meta/PlayerData.h"
#include "meta/RecordSupport.h"
#include "meta/WeaponData.h"

// The root of the game-data file.
class GameData {
 public:
  // The default graph: no coins, character 0, the default weapons, and one unlocked episode of
  // ten levels "Level1" to "Level10" with only the first unlocked.
  GameData();
  explicit GameData(BlankRecord) {}

  std::shared_ptr<PlayerData> m_PlayerData;
  std::shared_ptr<CharacterData> m_CharacterData;
  std::shared_ptr<WeaponData> m_WeaponData;
  int CurrentEpisode = 0;
  int CurrentLevel = 0;
  RecordArray<EpisodeData> m_EpisodeData;

  bool operator==(const GameData& other) const;
};
