#include "meta/EpisodeData.h"

EpisodeData::EpisodeData(int TotalLevel, bool isUnlock)
    : EpisodeTotalLevel(TotalLevel),
      Unlock(isUnlock),
      m_LevelData(std::in_place, CheckedSlotCount(TotalLevel, "EpisodeData")) {}

bool EpisodeData::operator==(const EpisodeData& other) const {
  return EpisodeTotalLevel == other.EpisodeTotalLevel && Unlock == other.Unlock &&
         SameRecords(m_LevelData, other.m_LevelData);
}
