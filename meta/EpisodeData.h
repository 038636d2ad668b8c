#pragma once
// One episode of the game-data file: its level count, its unlock flag and its levels.
#include "meta/LevelData.h"
#include "meta/RecordSupport.h"

class EpisodeData {
 public:
  // `TotalLevel` empty level slots.
  EpisodeData(int TotalLevel, bool isUnlock);
  explicit EpisodeData(BlankRecord) {}

  int EpisodeTotalLevel = 0;
  bool Unlock = false;
  RecordArray<LevelData> m_LevelData;

  bool operator==(const EpisodeData&) const = default;
};
