#include "ads/AdsManager.h"

#include "framework/SingletonAccess.h"
#include "platform/core/registry.h"

Ref<AdsManager> AdsManager::_Instance;

AdsManager* AdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void AdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void AdsManager::ShowAds() {}

void AdsManager::ShowRewardedAds() {}

void AdsManager::Describe(TypeInfo<AdsManager>& t) {
  t.method<void()>("ShowAds", &AdsManager::ShowAds)
      .method<void()>("ShowRewardedAds", &AdsManager::ShowRewardedAds);
}
REGISTER_TYPE(AdsManager);
