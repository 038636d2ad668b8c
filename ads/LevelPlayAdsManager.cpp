#include "ads/LevelPlayAdsManager.h"

#include "framework/SingletonAccess.h"

Ref<LevelPlayAdsManager> LevelPlayAdsManager::_Instance;

void LevelPlayAdsManager::Awake() {
  ClaimInstance(_Instance, this);
}

void LevelPlayAdsManager::Describe(TypeInfo<LevelPlayAdsManager>&) {}
REGISTER_TYPE(LevelPlayAdsManager);
