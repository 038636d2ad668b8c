#pragma once
// A level of the game-data file (not the level pair of the _Vantle namespace).
#include "meta/RecordSupport.h"

class LevelData {
 public:
  LevelData(RecordString sceneName, bool isUnlock)
      : LevelSceneName(std::move(sceneName)), Unlock(isUnlock) {}

  RecordString LevelSceneName;
  bool Unlock = false;

  bool operator==(const LevelData& other) const;
};
