/*
 * Checks how DeviceTypeChecker sorts a screen into phone or tablet and how it measures the
 * diagonal in inches. Each case writes a resolution and a dpi into the static Screen, then asks
 * the checker, which takes no arguments. The World comes first in both tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/DeviceTypeChecker.h"
#include "platform/core/world.h"
#include "platform/device/screen.h"

namespace {

struct ScreenCase {
  int width;
  int height;
  float dpi;
  ENUM_Device_Type expected;
};

class DeviceType : public ::testing::TestWithParam<ScreenCase> {
 protected:
  World world;
};

TEST_P(DeviceType, ByShapeThenDiagonal) {
  const ScreenCase& c = GetParam();
  Screen::SetResolution(c.width, c.height);
  Screen::SetDpi(c.dpi);
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), c.expected)
      << c.width << "x" << c.height << " at " << c.dpi << " dpi";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DeviceType,
    ::testing::Values(ScreenCase{1920, 1080, 480, ENUM_Device_Type::Phone},   // 4.6 in
                      ScreenCase{2048, 1536, 264, ENUM_Device_Type::Tablet},  // 9.7 in
                      ScreenCase{1536, 2048, 264, ENUM_Device_Type::Tablet},  // portrait
                      ScreenCase{2400, 1080, 100, ENUM_Device_Type::Phone},   // ratio 2
                      ScreenCase{2400, 1080, 0, ENUM_Device_Type::Phone},     // 0 dpi, ratio 2
                      ScreenCase{2048, 1536, 0, ENUM_Device_Type::Tablet},    // 0 dpi, ratio 1
                      ScreenCase{0, 1080, 480, ENUM_Device_Type::Phone},
                      ScreenCase{1920, 0, 0, ENUM_Device_Type::Phone},
                      ScreenCase{0, 0, 0, ENUM_Device_Type::Phone}));

TEST(DeviceDiagonal, PixelsOverDpiAndInfiniteAtZeroDpi) {
  World world;
  Screen::SetResolution(2048, 1536);
  Screen::SetDpi(264);
  // The diagonal of 2048 x 1536 is 2560 pixels, and 2560 / 264 is 9.697.
  EXPECT_NEAR(DeviceTypeChecker::DeviceDiagonalSizeInInches(), 9.697f, 0.001f);
  Screen::SetDpi(0);
  EXPECT_TRUE(std::isinf(DeviceTypeChecker::DeviceDiagonalSizeInInches()));
}

}  // namespace
