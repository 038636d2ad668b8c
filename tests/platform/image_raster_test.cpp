/*
 * Checks drawing into a small picture: which pixels a polygon covers, how a half transparent
 * colour mixes, and what happens with coordinates far outside or undefined. Single pixels are read
 * back and compared with the ink or the white ground.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/image/raster.h"

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{0, 0, 0, 255};

TEST(Raster, AFilledSquareCoversThePixelsWhoseCentresItHolds) {
  RgbaImage image(10, 10, kWhite);
  // Pixel centres lie at half steps, so a square from 2 to 6 holds the centres 2.5 to 5.5 and
  // fills pixels 2 to 5; pixel 6 has its centre at 6.5.
  raster::FillPolygon(image, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, kInk);
  EXPECT_EQ(image.At(2, 2), kInk);
  EXPECT_EQ(image.At(5, 5), kInk);
  EXPECT_EQ(image.At(6, 4), kWhite) << "the right edge is not inside";
  EXPECT_EQ(image.At(4, 6), kWhite) << "nor the bottom edge";
  EXPECT_EQ(image.At(1, 4), kWhite);
}

TEST(Raster, AColourIsLaidOverWhatIsThereByItsAlpha) {
  RgbaImage image(1, 1, kWhite);
  raster::Blend(image, 0, 0, {0, 0, 0, 128});
  // White keeps 127 parts of 255, so each channel becomes 255 * 127 / 255 = 127, while the ground
  // stays opaque.
  EXPECT_EQ(image.At(0, 0), (Rgba{127, 127, 127, 255}));
}

struct FarCase {
  const char* label;
  Vector2 a, b;
  bool drawsAtCentre;
};

TEST(Raster, FarOffAndUndefinedCoordinatesDrawOnlyWhatIsInThePicture) {
  // Far beyond the range of a 32-bit integer, so coordinates have to be limited before they become
  // pixel positions.
  const float far = 1e12f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const FarCase cases[] = {
      {"to the far right", {5, 5}, {far, 5}, true},
      {"from the far left", {-far, 5}, {5, 5}, true},
      {"far below", {5, 5}, {5, far}, true},
      {"undefined end", {5, 5}, {nan, 5}, false},
  };
  for (const FarCase& c : cases) {
    SCOPED_TRACE(c.label);
    RgbaImage image(10, 10, kWhite);
    // The line is 2 wide and runs through (5, 5), so it covers the centre of that pixel at (5.5,
    // 5.5). An undefined end draws nothing there.
    raster::Line(image, c.a, c.b, 2.f, kInk);
    EXPECT_EQ(image.At(5, 5) == kInk, c.drawsAtCentre);
    RgbaImage filled(10, 10, kWhite);
    raster::FillPolygon(filled, {c.a, c.b, {c.a.x + 3, c.a.y + 3}}, kInk);  // no crash, no overrun
  }
  RgbaImage image(10, 10, kWhite);
  raster::FillPolygon(image, {{-far, -far}, {far, -far}, {far, far}, {-far, far}}, kInk);
  EXPECT_EQ(image.At(9, 9), kInk) << "a polygon around the whole picture fills it";
}

}  // namespace
