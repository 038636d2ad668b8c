#include "services/InHouseManager.h"

void InHouseManager::Describe(TypeInfo<InHouseManager>& t) {
  t.method<void()>("ShowAd", &InHouseManager::ShowAd)
      .method<void()>("HideInhouseAd", &InHouseManager::HideInhouseAd);
}
REGISTER_TYPE(InHouseManager);
