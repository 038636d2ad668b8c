#include "meta/LevelData.h"

bool LevelData::operator==(const LevelData& other) const {
  return SameRecord(LevelSceneName, other.LevelSceneName) && Unlock == other.Unlock;
}
