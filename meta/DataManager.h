#pragma once
// Holds the game data for the whole run: loads the file when it is created (or writes the
// defaults when there is none) and offers the operations that change it and save it.
#include <memory>
#include <string>

#include "meta/GameData.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Text;

class DataManager : public Behaviour {
 public:
  // Replaced whole by every reload; empty when the file held no game data.
  std::shared_ptr<GameData> Data;

  static DataManager* Instance();

  void Awake() override;

  // Adds `coins` (saturating at the int range); when `text` is given it shows "X" and the new
  // total. Then saves and reloads.
  void SetCoins(int coins, Ref<Text> text = nullptr);
  int GetCoins() const;
  void Save();
  void Load();
  void SaveAndLoad();
  bool LevelIsUnlock(int Episodeindex, int Levelindex) const;
  std::string CurrentLevelScene() const;
  // In memory only; the next saving operation writes it.
  void UnlockNextLevel();
  void UnlockAllLevels(int episode);
  void UnlockAllWeapons();

  static void Describe(TypeInfo<DataManager>& t);

 private:
  // Logs and returns false when there is no graph to work on.
  bool HasData(const char* operation) const;
  // The episode at `index`, or null with a log line.
  EpisodeData* EpisodeAt(int index, const char* operation) const;

  static Ref<DataManager> _Instance;
};
