/*
 * Checks that PNG bytes held in memory decode into a texture with a sprite over the whole of it,
 * and that bytes over a limit or not readable as PNG are refused with an error. Input is made by
 * writing an image to disk and reading the file back, so the PNG writer has to work for these
 * tests to mean anything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/image/png_texture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each call overwrites the same file; the returned copy does not depend on it afterwards.
Bytes PngBytes(World& world, const RgbaImage& image) {
  const auto file = world.DataFolder() / "picture.png";
  std::string error;
  EXPECT_TRUE(WritePng(file, image, error)) << error;
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(PngTexture, DownloadedBytesBecomeATextureAndAWholeSprite) {
  World world;
  RgbaImage image(3, 2, {10, 20, 30, 255});
  // One pixel differs in each channel, alpha included, so swapped channels or a wrong position
  // would show.
  image.Set(2, 1, {1, 2, 3, 4});
  const Bytes bytes = PngBytes(world, image);

  std::string error;
  PictureSprite picture = DecodePngSprite(bytes, kDownloadedPictureLimits, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture.texture->width, 3);
  EXPECT_EQ(picture.texture->height, 2);
  EXPECT_EQ(picture.texture->pixels.At(2, 1), (Rgba{1, 2, 3, 4}));
  // The sprite points to the same texture, not to a second copy.
  EXPECT_EQ(picture.sprite->texture.get(), picture.texture.get());
  EXPECT_EQ(picture.sprite->size(), (Vector2{3, 2}));
}

TEST(PngTexture, PicturesOverALimitOrNotPngAreRefused) {
  World world;
  const Bytes wide = PngBytes(world, RgbaImage(40, 1));
  struct Case {
    const char* what;
    Bytes bytes;
    PngLimits limits;
  };
  // Each set of limits tightens one value to one below what the 40 x 1 picture needs: width 39, 40
  // * 4 - 1 = 159 decoded bytes, or one byte less than the file.
  PngLimits narrow = kDownloadedPictureLimits;
  narrow.maxWidth = 39;
  PngLimits fewPixels = kDownloadedPictureLimits;
  fewPixels.maxPixelBytes = 40 * 4 - 1;
  PngLimits smallFile = kDownloadedPictureLimits;
  smallFile.maxFileBytes = wide.size() - 1;
  const Case cases[] = {
      {"width", wide, narrow},
      {"decoded bytes", wide, fewPixels},
      {"file bytes", wide, smallFile},
      {"not a PNG", Bytes{'<', 'h', 't', 'm', 'l', '>'}, kDownloadedPictureLimits},
      {"cut short", Bytes(wide.begin(), wide.begin() + 30), kDownloadedPictureLimits},
      {"empty", Bytes{}, kDownloadedPictureLimits}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    PictureSprite picture = DecodePngSprite(c.bytes, c.limits, error);
    // A refusal leaves nothing half made: the picture tests false, its texture is null and the
    // error has text.
    EXPECT_FALSE(picture);
    EXPECT_EQ(picture.texture, nullptr);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
