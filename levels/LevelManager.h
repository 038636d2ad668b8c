#pragma once
// The registry of an environment scene's levels: shows the one of the stored "Level" and keeps
// the level progress preferences.
#include <vector>

#include "levels/LevelData.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace _Vantle {

class Level;

class LevelManager : public Behaviour {
 public:
  std::vector<LevelData> Levels;
  bool ShowCurrentLevel = false;
  // The level shown by the last NextActivity.
  Ref<Level> currentLevel;

  // The stored registry only; no scene search.
  static LevelManager* Instance();

  void Awake() override;

  // Hides every level of the table and shows the first whose index equals "Level".
  void NextActivity();
  void Init();
  void CurrentLevelFailed();
  void SkipLevel();
  // "Level" + 1, unchecked against the number of levels.
  void Next();
  // One step of "UnlockLevel" when the played level is the frontier and not the last one.
  void UnlockNextLevel();
  void timescale(float t);
  void PlayerRespawn();

  static void Describe(TypeInfo<LevelManager>& t);

 private:
  // The current level, or null with a log line naming the operation.
  Level* CurrentOrLog(const char* operation) const;

  static Ref<LevelManager> _Instance;
};

}  // namespace _Vantle
