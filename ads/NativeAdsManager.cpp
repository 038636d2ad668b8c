/*
 * Holds the shared instance and answers the two gate questions. A missing instance counts as open,
 * so a scene without this component still gets ads; closing a gate takes a loaded instance.
 */
#include "ads/NativeAdsManager.h"

#include "framework/SingletonAccess.h"

Ref<NativeAdsManager> NativeAdsManager::_Instance;

void NativeAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

bool NativeAdsManager::BannerAllowed() {
  const NativeAdsManager* gates = _Instance.get();
  return !gates || gates->CanShowBanner;
}

bool NativeAdsManager::NativeAllowed() {
  const NativeAdsManager* gates = _Instance.get();
  return !gates || gates->CanShowNative;
}

void NativeAdsManager::Describe(TypeInfo<NativeAdsManager>& t) {
  t.field("CanShowBanner", &NativeAdsManager::CanShowBanner);
  t.field("CanShowNative", &NativeAdsManager::CanShowNative);
}
REGISTER_TYPE(NativeAdsManager);
