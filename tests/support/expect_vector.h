/*
 * Checks each axis with its own non-fatal expectation, so one call can report up to three
 * failures.
 */
#pragma once
// Component-wise closeness of two vectors within the caller's tolerance.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/math/vector3.h"

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance,
                       std::string_view what = {}) {
  // A failure cites this header's line, not the caller's, so `what` tells calls apart.
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " (x)";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " (y)";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " (z)";
}
