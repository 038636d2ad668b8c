// The MAX adapter's full-screen handlers and the revenue of every format; each handler runs on
// the main thread in the frame after the SDK's thread reported it.
#include <cmath>
#include <string>

#include "ads/AdRevenueEvents.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/ads_sdk/max_sdk.h"
#include "platform/core/log.h"
#include "services/TeskAnalytics.h"

namespace {
struct UnitEvents {
  const char* loaded;
  const char* shown;
  const char* end;
  const char* error;
  const char* perNetwork;
  const char* perFormat;
};

const UnitEvents& EventsOf(MaxAdsManager::FullScreen unit) {
  static constexpr UnitEvents kHigh{
      "Loaded AppOpen",     "MAX_HAppOpen_Shown",        "MAX_HAppOpen_End",
      "MAX_HAppOpen_Error", "ad_impression_MAX_AppOpen", "all_ad_impression_AppOpen"};
  static constexpr UnitEvents kLow{
      "Loaded AppOpen",     "MAX_LAppOpen_Shown",        "MAX_LAppOpen_End",
      "MAX_LAppOpen_Error", "ad_impression_MAX_AppOpen", "all_ad_impression_AppOpen"};
  static constexpr UnitEvents kInter{
      "Loaded Inter",    "MAX_Inter_Shown",         "MAX_Inter_End",
      "MAX_Inter_Error", "ad_impression_MAX_inter", "all_ad_impression_Inter"};
  static constexpr UnitEvents kRewarded{
      "Loaded Rewarded",    "MAX_Rewarded_Shown",         "MAX_Rewarded_End",
      "MAX_Rewarded_Error", "ad_impression_MAX_Rewarded", "all_ad_impression_Rewarded"};
  switch (unit) {
    case MaxAdsManager::FullScreen::HighAppOpen:
      return kHigh;
    case MaxAdsManager::FullScreen::LowAppOpen:
      return kLow;
    case MaxAdsManager::FullScreen::Interstitial:
      return kInter;
    case MaxAdsManager::FullScreen::Rewarded:
      break;
  }
  return kRewarded;
}

void SendLifecycle(std::string_view name) {
  if (TeskAnalytics* analytics = TeskAnalytics::Instance()) analytics->LogEvent(name);
}

// Restarts the ad manager's reload cycle (which also sets the time scale back to 1).
void ReloadCycle() {
  if (AdsManager* manager = AdsManager::Instance()) manager->LoadAd();
}

void CloseAppOpenGate() {
  if (GoogleAdsManager* google = GoogleAdsManager::Instance()) google->CanShowAppOpen = false;
}

// Texts of the SDK's ad information go to analytics as they would be shown: control characters
// dropped, at most this many bytes, cut where no UTF-8 character is split.
constexpr std::size_t kMaxTextBytes = 100;

std::string CleanText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    out += c;
  }
  if (out.size() <= kMaxTextBytes) return out;
  std::size_t keep = kMaxTextBytes;
  while (keep > 0 && (static_cast<unsigned char>(out[keep]) & 0xC0) == 0x80) --keep;
  out.resize(keep);
  return out;
}

// A paid amount is a finite, non-negative number; anything else is no amount at all.
bool UsableRevenue(double revenue) {
  return std::isfinite(revenue) && revenue >= 0;
}

MaxAdInfo Cleaned(const MaxAdInfo& info) {
  MaxAdInfo out = info;
  out.AdUnitIdentifier = CleanText(info.AdUnitIdentifier);
  out.AdFormat = CleanText(info.AdFormat);
  out.NetworkName = CleanText(info.NetworkName);
  return out;
}
}  // namespace

// ---- Full-screen units

void MaxAdsManager::OnAdLoadedEvent(FullScreen format, const std::string&, const MaxAdInfo&) {
  Logger(EventsOf(format).loaded);
}

void MaxAdsManager::OnAdLoadFailedEvent(FullScreen, const std::string&, const MaxErrorInfo& error) {
  Logger(error.Message);
}

void MaxAdsManager::OnAdDisplayedEvent(FullScreen format, const std::string&, const MaxAdInfo&) {
  CloseAppOpenGate();
  SendLifecycle(EventsOf(format).shown);
}

void MaxAdsManager::OnAdDisplayFailedEvent(FullScreen format, const std::string&,
                                           const MaxErrorInfo&, const MaxAdInfo&) {
  ReloadCycle();
  if (format == FullScreen::Rewarded) ReportReward(false);
  SendLifecycle(EventsOf(format).error);
}

// A close without a reward pays nothing, and a reward that comes after it finds no callback.
void MaxAdsManager::OnAdHiddenEvent(FullScreen format, const std::string&, const MaxAdInfo&) {
  if (format == FullScreen::Rewarded) rewardCallback = nullptr;
  ReloadCycle();
  SendLifecycle(EventsOf(format).end);
}

void MaxAdsManager::OnAdClickedEvent(FullScreen, const std::string&, const MaxAdInfo&) {}

void MaxAdsManager::OnFullScreenRevenuePaid(FullScreen format, const std::string& unit,
                                            const MaxAdInfo& info) {
  SendRevenue(EventsOf(format).perNetwork, EventsOf(format).perFormat, unit, info);
}

// The callback is taken by the first report, so a reward reported twice pays once.
void MaxAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MaxReward&,
                                                    const MaxAdInfo&) {
  ReportReward(true);
}

// ---- Revenue

void MaxAdsManager::SendRevenue(std::string_view perNetwork, std::string_view perFormat,
                                const std::string& unit, const MaxAdInfo& info) {
  if (!UsableRevenue(info.Revenue)) {
    Logger("Paid event without a usable revenue; nothing reported");
    return;
  }
  OnAdRevenuePaidEvent(unit, info);
  AdUnitRevenueCallBack(perNetwork, info);
  AdUnitRevenueCallBack(perFormat, info);
  AllAdsImpression(info);
}

void MaxAdsManager::OnAdRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  if (!UsableRevenue(info.Revenue)) return;
  const MaxAdInfo cleaned = Cleaned(info);
  AdRevenueEvents::MaxImpression(&cleaned);
}

void MaxAdsManager::AdUnitRevenueCallBack(std::string_view eventName, const MaxAdInfo& info) {
  if (UsableRevenue(info.Revenue)) AdRevenueEvents::MaxUnitRevenue(eventName, &info);
}

void MaxAdsManager::AllAdsImpression(const MaxAdInfo& info) {
  if (UsableRevenue(info.Revenue)) AdRevenueEvents::MaxAllImpression(&info);
}

void MaxAdsManager::OnBannerAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info) {
  SendRevenue("ad_impression_MAX_Banner", "all_ad_impression_Banner", unit, info);
}

void MaxAdsManager::OnMRecAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info) {
  SendRevenue("ad_impression_MAX_MRec", "all_ad_impression_MRec", unit, info);
}
