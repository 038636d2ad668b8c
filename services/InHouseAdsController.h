#pragma once
// The holder of the five in-house placements: the part the ads layer calls (its placements).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class GameObject;
class InHouseManager;

class InHouseAdsController : public Behaviour {
 public:
  Ref<InHouseManager> AppOpen;
  Ref<InHouseManager> NativeInHouse;
  Ref<InHouseManager> BannerInHouse;
  Ref<InHouseManager> LargeBannerInHouse;
  Ref<InHouseManager> InHouseAd;
  // Common parent of the five placements.
  Ref<GameObject> InHouse;

  static InHouseAdsController* Instance();
  void Awake() override;

  static void Describe(TypeInfo<InHouseAdsController>& t);

 private:
  static Ref<InHouseAdsController> _Instance;
};
