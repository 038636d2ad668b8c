/*
 * Builds the paths of cached promotion files and turns a cached PNG into a sprite. GetPromoSprite
 * runs the whole chain: path, load, then a copy that the returned PictureSprite owns. A step that
 * fails hands on an empty path or a null texture, which the next step accepts, so the caller ends
 * up with an empty sprite.
 */
#include "services/Utils.h"

#include <string>

#include "platform/android/store_link.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/persistence/files.h"

namespace {

// At this scale an image 120 pixels wide makes a sprite 3 units wide.
constexpr float kPixelsPerUnit = 40.f;

// The empty path stands for "no World"; ConfigFileExists and LoadPNG test for it before they ask
// the disk.
std::filesystem::path InDataFolder(const std::string& name) {
  World* world = World::CurrentOrNull();
  return world ? world->DataFolder() / name : std::filesystem::path();
}

}  // namespace

std::filesystem::path Utils::GetSettingsFilePath(InHouseImageType type) {
  return InDataFolder(std::string(ImageTypeName(type)) + "_MoreApps.json");
}

std::filesystem::path Utils::GetImagePath(InHouseImageType type, std::string_view id,
                                          int URLindex) {
  if (!StoreLink::IsPackageName(id) || URLindex < 0) return {};
  return InDataFolder(std::string(ImageTypeName(type)) + "Game" + std::string(id) + "Image" +
                      std::to_string(URLindex) + ".png");
}

bool Utils::ConfigFileExists(InHouseImageType type) {
  const std::filesystem::path path = GetSettingsFilePath(type);
  return !path.empty() && Files::Exists(path);
}

std::unique_ptr<PictureTexture> Utils::LoadPNG(const std::filesystem::path& filePath) {
  if (filePath.empty() || !Files::Exists(filePath)) return nullptr;
  // A file can vanish or be unreadable after the check above; that gives null without a log line
  // from here.
  const std::optional<std::string> bytes = Files::ReadAll(filePath);
  if (!bytes) return nullptr;
  if (bytes->size() > kImageLimits.maxFileBytes) {
    Log::Error("Utils.LoadPNG: " + filePath.filename().string() +
               " is larger than an image may be");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<PictureTexture> texture = DecodePngTexture(
      {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, kImageLimits, error);
  if (!texture) Log::Error("Utils.LoadPNG: " + filePath.filename().string() + ": " + error);
  return texture;
}

PictureSprite Utils::SpriteFromTex2d(const PictureTexture* tex) {
  PictureSprite out;
  if (!tex) return out;
  // The sprite is made over a bare pointer to this texture, so the two travel together in the
  // result. The copy lets the source go: GetSprite's own texture is destroyed as soon as it
  // returns.
  out.texture = std::make_unique<PictureTexture>(tex->pixels);
  out.sprite =
      Sprite::Create(out.texture.get(),
                     Rect(0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)),
                     {0.5f, 0.5f}, kPixelsPerUnit);
  return out;
}

PictureSprite Utils::GetPromoSprite(InHouseImageType type, std::string_view id, int URLindex) {
  return GetSprite(GetImagePath(type, id, URLindex));
}

PictureSprite Utils::GetSprite(const std::filesystem::path& path) {
  std::unique_ptr<PictureTexture> texture = LoadPNG(path);
  return SpriteFromTex2d(texture.get());
}
