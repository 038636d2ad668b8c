#pragma once
// Paid-impression events of the three networks: names, parameters and their order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AdValue;
struct MaxAdInfo;
struct LevelPlayImpressionData;

namespace AdRevenueEvents {

// Every revenue event reports in dollars, whatever currency the network names.
inline constexpr const char* kCurrency = "USD";

// AdMob's micro-units divided in single precision, then widened, as the dashboards expect.
double AdMobValue(std::int64_t micros);

// The named event with "value" and "currency", straight to analytics (no name cleaning).
void SendValue(std::string_view name, double value);

// AdMob: one revenue event of an impression; nothing without a value.
void AdMobUnitRevenue(std::string_view name, const std::optional<AdValue>& value);
// AdMob: "all_ad_impression"; nothing without a value.
void AdMobAllImpression(const std::optional<AdValue>& value);

// MAX: "ad_impression" with platform, source, unit, format, value, currency; nothing when null.
void MaxImpression(const MaxAdInfo* info);
void MaxUnitRevenue(std::string_view name, const MaxAdInfo* info);
void MaxAllImpression(const MaxAdInfo* info);

// LevelPlay: "ad_impression" with platform, source, unit, format, currency, value; nothing when
// null.
void LevelPlayImpression(const LevelPlayImpressionData* data);
void LevelPlayUnitRevenue(std::string_view name, const LevelPlayImpressionData* data);
void LevelPlayAllImpression(const LevelPlayImpressionData* data);
// LevelPlay's whole impression: "ad_impression", then the three events of its ad unit when that
// is "banner", "interstitial" or "rewarded_video".
void LevelPlayImpressionSuccess(const LevelPlayImpressionData* data);

}  // namespace AdRevenueEvents
