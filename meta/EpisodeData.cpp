/*
 * Builds an episode with empty level slots, their count checked first.
 */
#include "meta/EpisodeData.h"

EpisodeData::EpisodeData(int TotalLevel, bool isUnlock)
    : EpisodeTotalLevel(TotalLevel),
      Unlock(isUnlock),
      m_LevelData(std::in_place, CheckedSlotCount(TotalLevel, "EpisodeData")) {}
