#include "ads/GoogleAdsManager.h"

#include "framework/SingletonAccess.h"

Ref<GoogleAdsManager> GoogleAdsManager::_Instance;

GoogleAdsManager* GoogleAdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void GoogleAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void GoogleAdsManager::Init(bool) {}

// Nothing is ever loaded yet, so the reward is not earned.
void GoogleAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (callback) callback(false);
}

void GoogleAdsManager::Describe(TypeInfo<GoogleAdsManager>& t) {
  t.field("CanShowAppOpen", &GoogleAdsManager::CanShowAppOpen);
}
REGISTER_TYPE(GoogleAdsManager);
