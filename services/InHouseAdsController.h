#pragma once
// The scene's holder of the five in-house placements the ads layer falls back on; it switches
// them on a fixed real-time delay after it starts.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class GameObject;
class InHouseManager;

class InHouseAdsController : public Behaviour {
 public:
  // Seconds of real time between the start and the placements going live: the start of a
  // session belongs to the game, not to downloads.
  static constexpr double kSwitchOnDelay = 6;

  Ref<InHouseManager> AppOpen;
  Ref<InHouseManager> NativeInHouse;
  Ref<InHouseManager> BannerInHouse;
  Ref<InHouseManager> LargeBannerInHouse;
  Ref<InHouseManager> InHouseAd;
  // Common parent of the five placements; inactive in the scene until switched on.
  Ref<GameObject> InHouse;

  static InHouseAdsController* Instance();
  void Awake() override;
  void Start() override;

  static void Describe(TypeInfo<InHouseAdsController>& t);

 private:
  Routine SwitchOnLater();

  static Ref<InHouseAdsController> _Instance;
};
