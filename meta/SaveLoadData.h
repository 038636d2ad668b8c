#pragma once
// The game-data file "Quorvelle.Data" in the persistent-data folder, written and read whole.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "meta/GameData.h"

enum class GameDataLoad {
  Loaded,       // the graph is there
  NoFile,       // "No File Found" logged
  NotGameData,  // the file holds another record at its root; no graph, nothing logged
  Corrupt,      // refused (does not decode, or past the size limit); logged and kept aside as
                // Quorvelle.Data.corrupt
  Unreadable,   // the file is there but cannot be read, or is corrupt and cannot be kept
                // aside; logged and left alone
};

struct GameDataLoadResult {
  GameDataLoad status = GameDataLoad::NoFile;
  std::shared_ptr<GameData> data;  // set only when Loaded
};

class SaveLoadData {
 public:
  SaveLoadData() = delete;

  // The folder the file lives in: the one set here for the live World (gone with it), else the
  // application's persistent-data folder. With no World, nothing is read or written.
  static void SetFolder(std::filesystem::path folder);
  static std::filesystem::path Folder();
  // The folder followed directly by the file name; empty while there is no folder.
  static std::filesystem::path Path();

  static bool FileCheck();
  // Writes through a temporary file and a rename, so a failed write keeps the old file. A file
  // this World found unusable is never written over; every failure is reported as a failed save.
  static bool SaveData(const GameData& data);
  static GameDataLoadResult LoadData();

  // Past this size the file is refused as corrupt before it is decoded; the default graph takes
  // under 2 KB. A graph that would pass it is not written, so no file we write is refused.
  static constexpr std::size_t maxFileBytes = 16 * 1024 * 1024;

 private:
  static constexpr std::string_view fileName = "/Quorvelle.Data";
};
