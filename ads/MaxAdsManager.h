#pragma once
// The MAX network adapter. Only what the ad-id loader calls exists yet.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class MaxAdsManager : public Behaviour {
 public:
  static MaxAdsManager* Instance();
  void Awake() override;
  // Copies the MAX ids from the Android ad-id asset again.
  virtual void GetIds() {}

  static void Describe(TypeInfo<MaxAdsManager>& t);

 private:
  static Ref<MaxAdsManager> _Instance;
};
