// The LevelPlay revenue events of a paid impression, from data the SDK hands back unchecked.
#include <optional>

#include "ads/AdRevenueEvents.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/LevelPlayAdsManagerText.h"
#include "platform/ads_sdk/levelplay_sdk.h"
#include "platform/core/log.h"

// Only the checked copy is sent on, never the SDK's own data; null is ignored.
void LevelPlayAdsManager::ImpressionSuccessEvent(const LevelPlayImpressionData* data) {
  if (!data) return;
  const std::optional<LevelPlayImpressionData> checked = LevelPlayText::Checked(*data);
  if (!checked) {
    Debug::LogWarning("LevelPlayAdsManager: an impression with an impossible revenue is not sent");
    return;
  }
  // Points into this function's local copy, so it is valid only for the length of the call.
  AdRevenueEvents::LevelPlayImpressionSuccess(&*checked);
}

// Makes the same check under a caller-chosen event name, but drops a refused impression without a
// warning.
void LevelPlayAdsManager::AdUnitRevenueCallBack(std::string_view eventName,
                                                const LevelPlayImpressionData* data) {
  if (!data) return;
  const std::optional<LevelPlayImpressionData> checked = LevelPlayText::Checked(*data);
  if (checked) AdRevenueEvents::LevelPlayUnitRevenue(eventName, &*checked);
}

// Null and refused impressions are handled by AdUnitRevenueCallBack.
void LevelPlayAdsManager::AllAdsImpression(const LevelPlayImpressionData* data) {
  AdUnitRevenueCallBack("all_ad_impression", data);
}
