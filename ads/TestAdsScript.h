#pragma once
// A debug panel: its buttons ask for ads, set or reset the remove-ads flags and switch native mode.
// It belongs to test scenes only.
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class GameObject;
class Image;

class TestAdsScript : public Behaviour {
 public:
  // The object that carries a NativeAdsController.
  Ref<GameObject> NativeAdsController;
  // Green while native mode is on, red once it is switched off.
  Ref<Image> NativeButton;

  void ShowAds();
  void ShowRewardedAds();
  void RemoveAds();
  void RevertRemoveAds();
  void RemoveCP();
  void RevertRemoveCP();
  void RemoveAllAds();
  void RevertRemoveAllAds();
  void NativeState();

  static void Describe(TypeInfo<TestAdsScript>& t);

 private:
  // Made on the first rewarded request and kept for the later ones.
  std::function<void()> m_rewardGranted;
};
