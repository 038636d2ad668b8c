#pragma once
// Pictures from PNG bytes (a download, a resource file) as textures and sprites, decoded under
// limits so a hostile file cannot exhaust memory.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/image/png_file.h"
#include "platform/image/rgba_image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"

// For pictures that come from the network: promotion icons and renders are small.
inline constexpr PngLimits kDownloadedPictureLimits{2048, 2048, std::size_t{8} << 20,
                                                    std::size_t{16} << 20};

// A texture that keeps the pixels it was decoded from.
class PictureTexture : public Texture2D {
 public:
  explicit PictureTexture(RgbaImage image)
      : Texture2D(image.width(), image.height()), pixels(std::move(image)) {}
  RgbaImage pixels;
};

// Null, with `error` set, when the bytes are over a limit or not a whole PNG.
std::unique_ptr<PictureTexture> DecodePngTexture(std::span<const std::uint8_t> bytes,
                                                 const PngLimits& limits, std::string& error);

// A sprite over the whole of its texture, pivot in the middle; it owns the texture.
struct PictureSprite {
  std::unique_ptr<PictureTexture> texture;
  std::unique_ptr<Sprite> sprite;
  explicit operator bool() const { return sprite != nullptr; }
};
PictureSprite DecodePngSprite(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                              std::string& error);
