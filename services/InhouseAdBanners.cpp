/*
 * Hides the banners of three ad networks and later asks the ad manager for one again. Both methods
 * pass each looked-up manager through Present, which tells them whether to go on and keeps one
 * absent manager from stopping the rest.
 */
#include "services/InhouseAdBanners.h"

#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "framework/SetUpError.h"

bool InhouseAdBanners::Present(bool present, Missing which, std::string_view operation,
                               std::string_view what) {
  if (present) return true;
  if (!m_reported[which])
    _Vantle::LogSetUpError(m_owner, operation,
                           std::string("no ") + std::string(what) + " in the loaded scenes");
  // There is one bit for each entry of Missing, and no bit is cleared. A second HideAll with the
  // same adapter still absent therefore stays silent.
  m_reported[which] = true;
  return false;
}

void InhouseAdBanners::HideAll() {
  if (GoogleAdsManager* google = GoogleAdsManager::Instance();
      Present(google != nullptr, kGoogle, "OnEnable", "GoogleAdsManager"))
    google->HideBanner();
  if (MaxAdsManager* max = MaxAdsManager::Instance();
      Present(max != nullptr, kMax, "OnEnable", "MaxAdsManager"))
    max->HideBanner();
  if (LevelPlayAdsManager* levelPlay = LevelPlayAdsManager::_Instance.get();
      Present(levelPlay != nullptr, kLevelPlay, "OnEnable", "LevelPlayAdsManager"))
    levelPlay->HideBanner();
}

void InhouseAdBanners::ShowAgain() {
  if (AdsManager* ads = AdsManager::Instance();
      Present(ads != nullptr, kAdsManager, "OnDisable", "AdsManager"))
    ads->ShowBanner();
}
