/*
 * Chooses which level object of the scene is active, going by the stored "Level" preference, and
 * passes failure and skip requests on to it. Progress lives in the preferences: Next and
 * UnlockNextLevel only write numbers, and the display changes at the following NextActivity.
 * UnlockNextLevel compares the played level with the frontier, so it has to run before Next moves
 * "Level" on.
 */
#include "levels/LevelManager.h"

#include <limits>
#include <string>

#include "framework/InstanceManager.h"
#include "framework/SingletonAccess.h"
#include "levels/Level.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"

namespace _Vantle {

Ref<LevelManager> LevelManager::_Instance;

LevelManager* LevelManager::Instance() {
  return _Instance.get();
}

void LevelManager::Awake() {
  ClaimInstance(_Instance, this);
}

void LevelManager::NextActivity() {
  int broken = 0;
  // Hides the whole table first, the current level included, so choosing the same level again
  // disables and re-enables it.
  for (const LevelData& entry : Levels) {
    if (entry.m_Level)
      entry.m_Level->gameObject().SetActive(false);
    else
      ++broken;
  }
  if (broken > 0)
    Log::Error("LevelManager.NextActivity: " + std::to_string(broken) +
               " entries of Levels refer to no level; they are left out");

  const int level = PlayerPrefs::GetInt("Level");
  for (const LevelData& entry : Levels) {
    // The first usable row with this index wins and later duplicates stay hidden. Without a match
    // no level is shown and currentLevel is left unchanged.
    if (entry.LevelIndex != level || !entry.m_Level) continue;
    // Stored before activation, so code that runs as the level is enabled already finds it as the
    // current one.
    currentLevel = entry.m_Level;
    entry.m_Level->gameObject().SetActive(true);
    return;
  }
}

void LevelManager::Init() {
  NextActivity();
}

Level* LevelManager::CurrentOrLog(const char* operation) const {
  Level* level = currentLevel.get();
  if (!level) Log::Error(std::string("LevelManager.") + operation + ": no current level");
  return level;
}

void LevelManager::CurrentLevelFailed() {
  if (Level* level = CurrentOrLog("CurrentLevelFailed")) level->LevelFailed();
}

void LevelManager::SkipLevel() {
  if (Level* level = CurrentOrLog("SkipLevel")) level->LevelSkipped();
}

void LevelManager::Next() {
  const int level = PlayerPrefs::GetInt("Level");
  // Adding one to the largest int would be undefined behaviour, so the preference is left alone.
  if (level == std::numeric_limits<int>::max()) {
    Log::Error("LevelManager.Next: \"Level\" is already the largest index");
    return;
  }
  PlayerPrefs::SetInt("Level", level + 1);
}

void LevelManager::UnlockNextLevel() {
  const int level = PlayerPrefs::GetInt("Level");
  const int unlocked = PlayerPrefs::GetInt("UnlockLevel");
  // Widened so that an extreme "TotalLevels" cannot overflow the comparison.
  const long long last = static_cast<long long>(PlayerPrefs::GetInt("TotalLevels")) - 1;
  // With "TotalLevels" 5 the last index is 4: playing 3 with 3 unlocked raises "UnlockLevel" to 4,
  // while playing 4 changes nothing. Replaying level 1 then unlocks nothing either, as 1 is not
  // the frontier.
  if (level == unlocked && level < last)
    PlayerPrefs::SetInt("UnlockLevel", PlayerPrefs::GetInt("UnlockLevel") + 1);
}

// Affects game time as a whole, so the levels' delays, counted in game time, stretch or shrink
// with it.
void LevelManager::timescale(float t) {
  Time::timeScale(t);
}

void LevelManager::PlayerRespawn() {
  InstanceManager* instance = InstanceManager::Instance();
  if (!instance) {
    Log::Error("LevelManager.PlayerRespawn: no InstanceManager");
    return;
  }
  instance->RespawnPlayer();
}

void LevelManager::Describe(TypeInfo<LevelManager>& t) {
  t.field("Levels", &LevelManager::Levels)
      .field("ShowCurrentLevel", &LevelManager::ShowCurrentLevel)
      .field("currentLevel", &LevelManager::currentLevel)
      .method<void()>("NextActivity", &LevelManager::NextActivity)
      .method<void()>("Init", &LevelManager::Init)
      .method<void()>("CurrentLevelFailed", &LevelManager::CurrentLevelFailed)
      .method<void()>("SkipLevel", &LevelManager::SkipLevel)
      .method<void()>("Next", &LevelManager::Next)
      .method<void()>("UnlockNextLevel", &LevelManager::UnlockNextLevel)
      .method<void(float)>("timescale", &LevelManager::timescale)
      .method<void()>("PlayerRespawn", &LevelManager::PlayerRespawn);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::LevelManager, LevelManager);
