#pragma once
// The cross-promotion cache files: where they live and how a cached image becomes a sprite.
#include <filesystem>
#include <string_view>

#include "platform/image/png_texture.h"
#include "services/InHouseImageType.h"

struct Utils {
  // Cached promotion images are small: anything larger is refused before it is decoded.
  static constexpr PngLimits kImageLimits = kDownloadedPictureLimits;

  // "<kind>_MoreApps.json" in the data folder; empty without a World.
  static std::filesystem::path GetSettingsFilePath(InHouseImageType type);
  // "<kind>Game<id>Image<index>.png" in the data folder; empty for an id that is not a package
  // name (it would otherwise pick the file's folder and name) or a negative index.
  static std::filesystem::path GetImagePath(InHouseImageType type, std::string_view id,
                                            int URLindex);
  static bool ConfigFileExists(InHouseImageType type);
  // Null when the file is missing, too large or not a whole PNG (logged, except missing).
  static std::unique_ptr<PictureTexture> LoadPNG(const std::filesystem::path& filePath);
  // A sprite over a copy of the whole texture, pivot in the middle, 40 pixels a unit; empty for
  // no texture.
  static PictureSprite SpriteFromTex2d(const PictureTexture* tex);
  static PictureSprite GetPromoSprite(InHouseImageType type, std::string_view id, int URLindex);
  static PictureSprite GetSprite(const std::filesystem::path& path);
};
