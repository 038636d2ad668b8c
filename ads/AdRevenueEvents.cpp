/*
 * Turns the paid-impression data of AdMob, MAX and LevelPlay into analytics events. A network
 * function first checks that it was given data, then passes the amount through Trusted, and only
 * then builds the parameters. Unit revenue goes through SendValue, full impressions go straight to
 * Send, and Send is the one place that reaches the analytics service. Nothing is remembered
 * between calls, so one impression passed in twice is reported twice.
 */
#include "ads/AdRevenueEvents.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/ads_sdk/admob_types.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/app_services/app_services.h"
#include "platform/core/log.h"

namespace AdRevenueEvents {

namespace {
// With no current AppServices the event is dropped silently, so callers need no check of their
// own.
void Send(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  if (AppServices* services = AppServices::Current())
    services->analytics.LogEvent(name, std::move(parameters));
}

// The amount comes from the network's SDK: one that is not a finite amount of zero or more would
// only corrupt the revenue reports, so the impression is not reported.
bool Trusted(double revenue) {
  // The finite test is what stops infinity, which would pass the comparison. Zero is accepted, so
  // a LevelPlay impression without an amount still counts.
  if (std::isfinite(revenue) && revenue >= 0) return true;
  Log::Warning("Ad revenue: an impression with no usable amount is not reported");
  return false;
}

// An impression without an amount reports 0.
double LevelPlayRevenue(const LevelPlayImpressionData& data) {
  return data.revenue.value_or(0.0);
}
}  // namespace

double AdMobValue(std::int64_t micros) {
  // 2500000 micros become 2.5. A float holds 24 significant bits, so a count above 16777216 may
  // already be rounded before the division.
  const float dollars = static_cast<float>(micros) / 1000000.0f;
  return static_cast<double>(dollars);
}

// The amount is not checked here: the callers in this file run it through Trusted first.
void SendValue(std::string_view name, double value) {
  Send(name, {{"value", value}, {"currency", kCurrency}});
}

void AdMobUnitRevenue(std::string_view name, const std::optional<AdValue>& value) {
  if (!value) return;
  const double dollars = AdMobValue(value->Value);
  if (Trusted(dollars)) SendValue(name, dollars);
}

void AdMobAllImpression(const std::optional<AdValue>& value) {
  AdMobUnitRevenue("all_ad_impression", value);
}

void MaxImpression(const MaxAdInfo* info) {
  if (!info || !Trusted(info->Revenue)) return;
  Send("ad_impression", {{"ad_platform", "AppLovin"},
                         {"ad_source", info->NetworkName},
                         {"ad_unit_name", info->AdUnitIdentifier},
                         {"ad_format", info->AdFormat},
                         {"value", info->Revenue},
                         {"currency", kCurrency}});
}

void MaxUnitRevenue(std::string_view name, const MaxAdInfo* info) {
  if (info && Trusted(info->Revenue)) SendValue(name, info->Revenue);
}

void MaxAllImpression(const MaxAdInfo* info) {
  MaxUnitRevenue("all_ad_impression", info);
}

void LevelPlayImpression(const LevelPlayImpressionData* data) {
  if (!data || !Trusted(LevelPlayRevenue(*data))) return;
  Send("ad_impression", {{"ad_platform", "ironSource"},
                         {"ad_source", data->adNetwork},
                         {"ad_unit_name", data->instanceName},
                         {"ad_format", data->adUnit},
                         {"currency", kCurrency},
                         {"value", LevelPlayRevenue(*data)}});
}

void LevelPlayUnitRevenue(std::string_view name, const LevelPlayImpressionData* data) {
  if (data && Trusted(LevelPlayRevenue(*data))) SendValue(name, LevelPlayRevenue(*data));
}

void LevelPlayAllImpression(const LevelPlayImpressionData* data) {
  LevelPlayUnitRevenue("all_ad_impression", data);
}

void LevelPlayImpressionSuccess(const LevelPlayImpressionData* data) {
  // Checked once up front, so an unusable amount logs one warning instead of one for each event
  // below.
  if (!data || !Trusted(LevelPlayRevenue(*data))) return;
  LevelPlayImpression(data);
  struct Unit {
    const char* adUnit;
    const char* perNetwork;
    const char* perFormat;
  };
  // An ad unit of "banner" sends four events in all: "ad_impression", "ad_impression_IS_Banner",
  // "all_ad_impression_Banner" and "all_ad_impression". A unit with no row here sends just the
  // first.
  static constexpr Unit kUnits[] = {
      {"banner", "ad_impression_IS_Banner", "all_ad_impression_Banner"},
      {"interstitial", "ad_impression_IS_inter", "all_ad_impression_Inter"},
      {"rewarded_video", "ad_impression_IS_Rewarded", "all_ad_impression_Rewarded"},
  };
  for (const Unit& unit : kUnits) {
    if (data->adUnit != unit.adUnit) continue;
    LevelPlayUnitRevenue(unit.perNetwork, data);
    LevelPlayUnitRevenue(unit.perFormat, data);
    LevelPlayAllImpression(data);
    return;
  }
}

}  // namespace AdRevenueEvents
