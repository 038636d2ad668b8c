#include "meta/SaveLoadData.h"

#include <string>

#include "meta/GameDataCodec.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/persistence/files.h"

namespace {
std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void SaveLoadData::SetFolder(std::filesystem::path folder) {
  FolderSetting() = std::move(folder);
}

std::filesystem::path SaveLoadData::Folder() {
  if (!FolderSetting().empty()) return FolderSetting();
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
  const std::filesystem::path path = Path();
  if (path.empty()) {
    Log::Error("Cannot save the game data: there is no data folder");
    return false;
  }
  Nrbf::WriteResult bytes = GameDataCodec::Encode(data);
  if (!bytes.bytes) {
    Log::Error("Cannot save the game data: " + bytes.error);
    return false;
  }
  return Files::WriteAtomic(path, *bytes.bytes);
}

GameDataLoadResult SaveLoadData::LoadData() {
  GameDataLoadResult result;
  if (!FileCheck()) {
    Log::Error("No File Found");
    return result;
  }
  const std::filesystem::path path = Path();
  const std::optional<std::string> bytes = Files::ReadAll(path);
  if (!bytes) {
    result.status = GameDataLoad::Unreadable;  // ReadAll has logged why
    return result;
  }
  GameDataCodec::DecodeResult decoded = GameDataCodec::Decode(*bytes);
  switch (decoded.status) {
    case GameDataCodec::DecodeStatus::Decoded:
      result.status = GameDataLoad::Loaded;
      result.data = std::move(decoded.data);
      break;
    case GameDataCodec::DecodeStatus::NotGameData:
      result.status = GameDataLoad::NotGameData;
      break;
    case GameDataCodec::DecodeStatus::Corrupt:
      Log::Error("The game data in " + path.string() + " does not decode: " + decoded.error);
      // A file that could not be kept aside stays where it is: writing the defaults over it
      // would lose what may still be recovered from it.
      result.status =
          Files::SetAsideCorrupt(path).empty() ? GameDataLoad::Unreadable : GameDataLoad::Corrupt;
      break;
  }
  return result;
}
