/*
 * Decodes PNG bytes through ReadPng into a texture, and for a sprite lays one over the full
 * picture. When decoding fails, the reason ReadPng put in `error` is passed on.
 */
#include "platform/image/png_texture.h"

std::unique_ptr<PictureTexture> DecodePngTexture(std::span<const std::uint8_t> bytes,
                                                 const PngLimits& limits, std::string& error) {
  auto image = ReadPng(bytes, limits, error);
  if (!image) return nullptr;
  return std::make_unique<PictureTexture>(std::move(*image));
}

PictureSprite DecodePngSprite(std::span<const std::uint8_t> bytes, const PngLimits& limits,
                              std::string& error) {
  PictureSprite result;
  result.texture = DecodePngTexture(bytes, limits, error);
  if (!result.texture) return result;
  const Rect whole(0, 0, static_cast<float>(result.texture->width),
                   static_cast<float>(result.texture->height));
  // Takes a raw pointer to the texture, which keeps its heap address when the result is moved.
  result.sprite = Sprite::Create(result.texture.get(), whole);
  return result;
}
