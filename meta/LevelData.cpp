/*
 * Compares levels by scene name text and unlock flag.
 */
#include "meta/LevelData.h"

bool LevelData::operator==(const LevelData& other) const {
  return SameText(LevelSceneName, other.LevelSceneName) && Unlock == other.Unlock;
}
