#pragma once
// What the LevelPlay SDK hands back is checked here before it reaches a log line or analytics.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct LevelPlayImpressionData;

namespace LevelPlayText {

// Analytics services cut text parameters at 100 characters; ours never carry more.
inline constexpr std::size_t kMaxParameterLength = 100;
inline constexpr std::size_t kMaxLogTextLength = 256;
// No single impression pays this much: a larger figure is a broken report, not revenue.
inline constexpr double kMaxImpressionRevenue = 1000.0;

// Printable ASCII only: every other byte becomes '?', so a line break or a broken character
// cannot reach a log line or an event, and a damaged text never matches a known one. Cut at
// `maxLength` bytes.
std::string Clean(std::string_view text, std::size_t maxLength);

// The impression with its texts cleaned; nothing when its revenue is not a finite amount
// between 0 and kMaxImpressionRevenue. A missing revenue stays missing.
std::optional<LevelPlayImpressionData> Checked(const LevelPlayImpressionData& data);

}  // namespace LevelPlayText
