#include "meta/SaveLoadData.h"

#include <optional>
#include <string>
#include <utility>

#include "meta/GameDataCodec.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"

namespace {

constexpr const char* kWhat = "Game-data file";

// The game-data file of one World: the folder set for it and the file in use.
struct GameDataFile : WorldServiceOf<GameDataFile> {
  explicit GameDataFile(World&) {}
  std::filesystem::path folder;  // empty: the persistent-data folder
  std::optional<StoreFile> store;
};

// The file at Path(), opened on first use in this World; null while there is no folder.
StoreFile* OpenFile() {
  const std::filesystem::path path = SaveLoadData::Path();
  GameDataFile* file = GameDataFile::Current();
  if (path.empty() || file == nullptr) return nullptr;
  if (!file->store || file->store->Path() != path) {
    file->store.emplace(path, kWhat, SaveLoadData::maxFileBytes);
  }
  return &*file->store;
}

}  // namespace

void SaveLoadData::SetFolder(std::filesystem::path folder) {
  GameDataFile* file = GameDataFile::Current();
  if (file == nullptr) {
    Log::Error("SaveLoadData.SetFolder: there is no World to keep the folder for");
    return;
  }
  file->folder = std::move(folder);
}

std::filesystem::path SaveLoadData::Folder() {
  if (GameDataFile* file = GameDataFile::Existing(); file && !file->folder.empty())
    return file->folder;
  return Application::persistentDataPath();
}

std::filesystem::path SaveLoadData::Path() {
  const std::filesystem::path folder = Folder();
  if (folder.empty()) return {};
  return std::filesystem::path(folder.string() + std::string(fileName));
}

bool SaveLoadData::FileCheck() {
  const std::filesystem::path path = Path();
  return !path.empty() && Files::Exists(path);
}

bool SaveLoadData::SaveData(const GameData& data) {
  StoreFile* file = OpenFile();
  if (file == nullptr) {
    Log::Error("Cannot save the game data: there is no data folder");
    return false;
  }
  Nrbf::WriteResult bytes = GameDataCodec::Encode(data);
  if (!bytes.bytes) {
    Files::ReportFailedSave("Cannot save the game data: " + bytes.error);
    return false;
  }
  return file->Write(*bytes.bytes);
}

GameDataLoadResult SaveLoadData::LoadData() {
  GameDataLoadResult result;
  StoreFile* file = FileCheck() ? OpenFile() : nullptr;
  StoreContents contents;
  if (file != nullptr) contents = file->Read();
  switch (contents.status) {
    case StoreRead::Missing:
      Log::Error("No File Found");
      return result;
    case StoreRead::KeptAside:
      result.status = GameDataLoad::Corrupt;
      return result;
    case StoreRead::LeftAlone:
      result.status = GameDataLoad::Unreadable;
      return result;
    case StoreRead::Read:
      break;
  }
  GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(contents.bytes);
  switch (decoded.status) {
    case GameDataCodec::DecodeStatus::Decoded:
      result.status = GameDataLoad::Loaded;
      result.data = std::move(decoded.data);
      break;
    case GameDataCodec::DecodeStatus::NotGameData:
      result.status = GameDataLoad::NotGameData;
      break;
    case GameDataCodec::DecodeStatus::Corrupt:
      // A file that could not be kept aside stays where it is: writing the defaults over it
      // would lose what may still be recovered from it.
      result.status = file->Reject("does not decode: " + decoded.error) == StoreRead::KeptAside
                          ? GameDataLoad::Corrupt
                          : GameDataLoad::Unreadable;
      break;
  }
  return result;
}
