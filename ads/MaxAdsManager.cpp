#include "ads/MaxAdsManager.h"

#include "framework/SingletonAccess.h"

Ref<MaxAdsManager> MaxAdsManager::_Instance;

MaxAdsManager* MaxAdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void MaxAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void MaxAdsManager::Describe(TypeInfo<MaxAdsManager>& t) {
  t.method<void()>("GetIds", &MaxAdsManager::GetIds);
}
REGISTER_TYPE(MaxAdsManager);
