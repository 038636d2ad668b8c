/*
 * Makes SDK text and impression data fit for logs and analytics: Clean rewrites one text, and
 * Checked tests the revenue and then passes each text field through Clean into a new copy.
 */
#include "ads/LevelPlayAdsManagerText.h"

#include <cmath>

#include "platform/ads_sdk/levelplay_sdk.h"

namespace LevelPlayText {

std::string Clean(std::string_view text, std::size_t maxLength) {
  std::string out;
  const std::size_t length = text.size() < maxLength ? text.size() : maxLength;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  }
  return out;
}

std::optional<LevelPlayImpressionData> Checked(const LevelPlayImpressionData& data) {
  if (data.revenue) {
    const double revenue = *data.revenue;
    // Both ends are allowed: 0 and 1000.0 pass, while -0.01, 1000.01 and NaN are refused.
    if (!std::isfinite(revenue) || revenue < 0 || revenue > kMaxImpressionRevenue)
      return std::nullopt;
  }
  LevelPlayImpressionData out;
  out.adNetwork = Clean(data.adNetwork, kMaxParameterLength);
  out.instanceName = Clean(data.instanceName, kMaxParameterLength);
  out.adUnit = Clean(data.adUnit, kMaxParameterLength);
  out.revenue = data.revenue;
  out.precision = Clean(data.precision, kMaxParameterLength);
  return out;
}

}  // namespace LevelPlayText
