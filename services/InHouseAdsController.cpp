/*
 * Offers itself as the shared instance in Awake, and in Start launches a coroutine that waits six
 * seconds and then activates one parent object. The placement references are only held and
 * registered as fields here; the switch-on touches the parent alone.
 */
#include "services/InHouseAdsController.h"

#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "platform/core/game_object.h"
#include "services/InHouseManager.h"

Ref<InHouseAdsController> InHouseAdsController::_Instance;

InHouseAdsController* InHouseAdsController::Instance() {
  return InstanceWithSearch(_Instance);
}

void InHouseAdsController::Awake() {
  ClaimInstance(_Instance, this);
}

void InHouseAdsController::Start() {
  StartCoroutine(SwitchOnLater());
}

Routine InHouseAdsController::SwitchOnLater() {
  // Real time: a paused or fast game must not move the moment the placements start loading.
  co_await RealSeconds(kSwitchOnDelay);
  // Checked after the wait, since the object may be gone by then; without it the placements stay
  // off.
  if (!InHouse) {
    _Vantle::LogSetUpError("InHouseAdsController", "Start", "InHouse is not set");
    co_return;
  }
  // Activation lets the OnEnable of the placements below run, and that is where they start
  // loading.
  InHouse->SetActive(true);
}

void InHouseAdsController::Describe(TypeInfo<InHouseAdsController>& t) {
  t.field("AppOpen", &InHouseAdsController::AppOpen)
      .field("NativeInHouse", &InHouseAdsController::NativeInHouse)
      .field("BannerInHouse", &InHouseAdsController::BannerInHouse)
      .field("LargeBannerInHouse", &InHouseAdsController::LargeBannerInHouse)
      .field("InHouseAd", &InHouseAdsController::InHouseAd)
      .field("InHouse", &InHouseAdsController::InHouse);
}
REGISTER_TYPE(InHouseAdsController);
