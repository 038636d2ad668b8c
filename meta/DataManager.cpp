/*
 * Keeps a single component with the game-data graph and moves that graph to and from disk through
 * SaveLoadData. Awake has to run first, since it fills Data from the file or from the defaults.
 * Operations that need an episode reach it through EpisodeAt, which logs and returns null when the
 * graph or the episode is missing, and reach its levels through LevelAt. Those that end in
 * SaveAndLoad replace the whole graph after a successful write, so pointers and references into it
 * must not be kept across them.
 */
#include "meta/DataManager.h"

#include "framework/SingletonAccess.h"
#include "meta/SaturatingAdd.h"
#include "meta/SaveLoadData.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

Ref<DataManager> DataManager::_Instance;

namespace {

// The level at `index` of `episode`, or null; indexes are checked against the real array,
// whatever EpisodeTotalLevel says.
LevelData* LevelAt(EpisodeData& episode, long long index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (!episode.m_LevelData || index < 0 ||
      index >= static_cast<long long>(episode.m_LevelData->size()))
    return nullptr;
  // A slot inside the array may still be empty, so callers get null for that as well as for a bad
  // index.
  std::optional<LevelData>& level = (*episode.m_LevelData)[static_cast<std::size_t>(index)];
  return level ? &*level : nullptr;
}

}  // namespace

DataManager* DataManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void DataManager::Awake() {
  // A second component destroys its own object and returns before touching Data or the file, so
  // the first one's graph stays in use.
  if (_Instance && _Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  _Instance = Ref<DataManager>(this);
  DontDestroyOnLoad(&gameObject());

  if (SaveLoadData::FileCheck()) {
    GameDataLoadResult loaded = SaveLoadData::LoadData();
    // Every status but Corrupt adopts the loader's graph, even a null one, and returns before the
    // defaults could be written over the file.
    if (loaded.status != GameDataLoad::Corrupt) {
      Data = std::move(loaded.data);
      if (loaded.status != GameDataLoad::Unreadable) Debug::Log("Load From file");
      return;
    }
    // The unreadable file is kept aside; start again from the defaults.
  }
  // Reached with no file or a corrupt one. The defaults are saved at once so that a later start
  // can load them.
  Data = std::make_shared<GameData>();
  SaveLoadData::SaveData(*Data);
  Debug::Log("Default");
}

bool DataManager::HasData(const char* operation) const {
  if (Data) return true;
  Log::Error(std::string("DataManager.") + operation + ": there is no game data");
  return false;
}

// The method is const, yet the episode it returns can be changed: constness covers the Data
// pointer, not the graph behind it.
EpisodeData* DataManager::EpisodeAt(int index, const char* operation) const {
  if (!HasData(operation)) return nullptr;
  auto& episodes = Data->m_EpisodeData;
  EpisodeData* episode = nullptr;
  if (episodes && index >= 0 && static_cast<std::size_t>(index) < episodes->size())
    if (std::optional<EpisodeData>& slot = (*episodes)[static_cast<std::size_t>(index)])
      episode = &*slot;
  if (!episode)
    Log::Error(std::string("DataManager.") + operation + ": there is no episode " +
               std::to_string(index));
  return episode;
}

void DataManager::SetCoins(int coins, Ref<Text> text) {
  if (!HasData("SetCoins")) return;
  if (!Data->m_PlayerData) {
    Log::Error("DataManager.SetCoins: the game data has no player data");
    return;
  }
  PlayerData& player = *Data->m_PlayerData;
  player.PlayerCoins = SaturatingAdd(player.PlayerCoins, coins);
  // The total is shown before SaveAndLoad because `player` refers into the graph that the reload
  // replaces.
  if (text) text->text("X" + std::to_string(player.PlayerCoins));
  SaveAndLoad();
}

int DataManager::GetCoins() const {
  if (!Data || !Data->m_PlayerData) return 0;
  return Data->m_PlayerData->PlayerCoins;
}

void DataManager::Save() {
  if (!HasData("Save")) return;
  SaveLoadData::SaveData(*Data);
}

void DataManager::Load() {
  Data = SaveLoadData::LoadData().data;
}

void DataManager::SaveAndLoad() {
  if (!HasData("SaveAndLoad")) return;
  // A failed write keeps the graph in memory rather than reading back the older file.
  if (SaveLoadData::SaveData(*Data)) Load();
}

bool DataManager::LevelIsUnlock(int Episodeindex, int Levelindex) const {
  EpisodeData* episode = EpisodeAt(Episodeindex, "LevelIsUnlock");
  if (!episode) return false;
  const LevelData* level = LevelAt(*episode, Levelindex);
  if (!level) {
    Log::Error("DataManager.LevelIsUnlock: episode " + std::to_string(Episodeindex) +
               " has no level " + std::to_string(Levelindex));
    return false;
  }
  return level->Unlock;
}

// An empty string stands for a missing graph, episode or level, and also for a level that has no
// scene name.
std::string DataManager::CurrentLevelScene() const {
  if (!HasData("CurrentLevelScene")) return {};
  EpisodeData* episode = EpisodeAt(Data->CurrentEpisode, "CurrentLevelScene");
  if (!episode) return {};
  const LevelData* level = LevelAt(*episode, Data->CurrentLevel);
  if (!level) {
    Log::Error("DataManager.CurrentLevelScene: episode " + std::to_string(Data->CurrentEpisode) +
               " has no level " + std::to_string(Data->CurrentLevel));
    return {};
  }
  return level->LevelSceneName ? *level->LevelSceneName : std::string();
}

void DataManager::UnlockNextLevel() {
  if (!HasData("UnlockNextLevel")) return;
  EpisodeData* episode = EpisodeAt(Data->CurrentEpisode, "UnlockNextLevel");
  if (!episode) return;
  // Widened so that `current + 1` below cannot overflow, even at the largest int.
  const long long current = Data->CurrentLevel;
  // Only the index is checked: an empty slot at the current level still has a next one.
  const long long count =
      episode->m_LevelData ? static_cast<long long>(episode->m_LevelData->size()) : 0;
  // With ten levels, a current level of 3 unlocks index 4, 9 passes this test but finds no next
  // level, and 10 is logged.
  if (current < 0 || current >= count) {
    Log::Error("DataManager.UnlockNextLevel: episode " + std::to_string(Data->CurrentEpisode) +
               " has no level " + std::to_string(current));
    return;
  }
  // At the last level there is nothing to unlock.
  if (LevelData* next = LevelAt(*episode, current + 1)) next->Unlock = true;
}

void DataManager::UnlockAllLevels(int episode) {
  EpisodeData* target = EpisodeAt(episode, "UnlockAllLevels");
  if (!target) return;
  if (target->m_LevelData)
    for (auto& level : *target->m_LevelData)
      if (level) level->Unlock = true;
  SaveAndLoad();
}

void DataManager::UnlockAllWeapons() {
  if (!HasData("UnlockAllWeapons")) return;
  // The weapon data, the list, a category, its array and a weapon can each be absent, so each is
  // tested before it is followed.
  if (Data->m_WeaponData && Data->m_WeaponData->m_Weapons)
    for (auto& category : *Data->m_WeaponData->m_Weapons)
      if (category && category->Weapon)
        for (auto& weapon : *category->Weapon)
          if (weapon) weapon->unlock = true;
  SaveAndLoad();
}

void DataManager::Describe(TypeInfo<DataManager>& t) {
  t.method<void()>("Save", &DataManager::Save)
      .method<void()>("Load", &DataManager::Load)
      .method<void()>("SaveAndLoad", &DataManager::SaveAndLoad)
      .method<void()>("UnlockNextLevel", &DataManager::UnlockNextLevel)
      .method<void(int)>("UnlockAllLevels", &DataManager::UnlockAllLevels)
      .method<void()>("UnlockAllWeapons", &DataManager::UnlockAllWeapons);
}
REGISTER_TYPE(DataManager);
