// Reads arbitrary bytes as a downloaded PNG picture into a texture and a sprite under small
// limits. Whatever the bytes, the decoder must refuse or decode them without a crash, and a
// decoded picture must hold every pixel it claims, within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/image/png_texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PngLimits limits;
  limits.maxWidth = 512;
  limits.maxHeight = 512;
  limits.maxFileBytes = 1 << 20;
  limits.maxPixelBytes = 1 << 20;
  std::string error;
  PictureSprite picture = DecodePngSprite(std::span<const std::uint8_t>(data, size), limits, error);
  if (!picture) {
    if (error.empty()) std::abort();
    return 0;
  }
  const PictureTexture& t = *picture.texture;
  if (t.width > limits.maxWidth || t.height > limits.maxHeight) std::abort();
  if (t.pixels.bytes().size() != std::size_t(t.width) * t.height * 4) std::abort();
  if (picture.sprite->size().x != t.width || picture.sprite->size().y != t.height) std::abort();
  return 0;
}
