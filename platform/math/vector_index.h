#pragma once
// Shared handling of an out-of-range component index (a set-up error: logged, never a crash).
#include <string_view>

namespace math_detail {
// Logs the bad index and returns a scratch float for writes to land on.
float& BadIndex(std::string_view type, int index);
}  // namespace math_detail
