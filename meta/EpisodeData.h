#pragma once
// A saved episode: its levels and whether it is unlocked.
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

  bool operator==(const EpisodeData& other) const;
};
