/*
 * Runs tables of numbers through the text formatters and compares the exact strings. They cover
 * default float text, fixed decimals, format strings with their fallback, and integers. Expected
 * texts depend on the value as stored in binary, not as written in the source.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/math/format.h"

namespace {
// Plain digits change to an exponent from 1E+07 upwards and below 0.0001. Seven digits also hide
// float noise: 1.1f - 1.f is slightly above 0.1 but prints as "0.1".
TEST(MathFormat, DefaultFloatTextTakesSevenSignificantDigits) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {3.f, "3"},
      {1.1f - 1.f, "0.1"},
      {0.5f, "0.5"},
      {-2.5f, "-2.5"},
      {100.f, "100"},
      {1.f / 3.f, "0.3333333"},
      {123.456f, "123.456"},
      {1234567.f, "1234567"},
      {1e7f, "1E+07"},
      {12345678.f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {3.4e38f, "3.4E+38"},
      {9.9999999f, "10"},
      {0.f, "0"},
      {-0.f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

// 0.125 is exact in binary, so it is a true half and goes up to 0.13; 2.675 is stored just below
// the half and goes down. The 1e20 case lies beyond the 64-bit integer range and must still print
// all its digits.
TEST(MathFormat, FixedRoundsHalvesAwayFromZeroOnTheStoredValue) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {1.5, 0, "2"},
      {0.125, 2, "0.13"},
      {2.675, 2, "2.67"},  // stored as 2.67499999...
      {2.675f, 2, "2.67"},
      {0.4f * 100.f, 0, "40"},
      {99.6, 0, "100"},
      {-0.001, 2, "0.00"},  // no "-0.00"
      {-0.4, 0, "0"},
      {0.0, 3, "0.000"},
      {1234567.891, 2, "1234567.89"},
      {1e20, 1, "100000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
}

TEST(MathFormat, FormatStrings) {
  const struct {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {45.5, "f0", "46"},
      {45.5, "F0", "46"},
      {3.14159, "F2", "3.14"},
      {3.14159, "f9", "3.141590000"},
      {3.14159, "F", "3.14"},
      {7.0, "0", "7"},
      {7.25, "0.0", "7.3"},
      {7.0, "0.00", "7.00"},
      {7.0, "00", "07"},
      {2.5, "0.##", "2.5"},
      {0.5, "#.##", ".5"},
      {1234567.5, "N0", "1,234,568"},
      {-1234.5, "N2", "-1,234.50"},
      {999.0, "N0", "999"},
      {1234.0, "#,0", "1,234"},
      {3.0, "", "3"},
      {0.1f, "", "0.1"},
      {3.0, "G", "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format << " " << c.value;
  }
}

// The same bad format is used twice but logged once, so a repeated call does not flood the log.
// Negative decimals are logged and treated as zero, turning 2.5 into "3".
TEST(MathFormat, UnknownFormatIsLoggedOnceAndShownAsDefault) {
  LogCapture cap;
  EXPECT_EQ(FormatNumber(2.5, "Q7"), "2.5");
  EXPECT_EQ(FormatNumber(2.5, "Q7"), "2.5");
  EXPECT_EQ(cap.Count("unsupported format \"Q7\""), 1u);
  EXPECT_EQ(FormatFixed(2.5, -1), "3");
  EXPECT_TRUE(cap.Contains("decimals out of range"));
}

TEST(MathFormat, Integers) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-42), "-42");
  // This is 2^53 + 1, which a double cannot hold; a detour through floating point would change the
  // last digit.
  EXPECT_EQ(FormatInt(9007199254740993LL), "9007199254740993");
}
}  // namespace
