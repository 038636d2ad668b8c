/*
 * Swaps banners for the native ad when the component is enabled and back when it is disabled. Both
 * directions set the two shared gates first and then call the ad managers, whose requests read
 * those gates. Each manager is looked up just before its use, and the first one missing logs a
 * line and ends the switch, leaving the steps already taken in place.
 */
#include "ads/NativeAdsController.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "ads/NativeAdsManager.h"
#include "framework/SetUpError.h"

namespace {

// A collaborator that is not in the scene ends the switch where it is needed, with one log line.
template <class T>
T* Present(T* collaborator, const char* operation, const char* name) {
  if (!collaborator)
    _Vantle::LogSetUpError("NativeAdsController", operation, std::string(name) + " is missing");
  return collaborator;
}

}  // namespace

void NativeAdsController::OnEnable() {
  NativeAdsManager* gates =
      Present(NativeAdsManager::_Instance.get(), "OnEnable", "NativeAdsManager");
  if (!gates) return;
  // The gates change before any manager is called: ShowNativeAd at the end needs the native gate
  // open, and a banner failure still waiting in MaxAdsManager then finds its gate closed.
  gates->CanShowBanner = false;
  gates->CanShowNative = true;
  GoogleAdsManager* google = Present(GoogleAdsManager::Instance(), "OnEnable", "GoogleAdsManager");
  if (!google) return;
  google->HideBanner();
  MaxAdsManager* max = Present(MaxAdsManager::Instance(), "OnEnable", "MaxAdsManager");
  if (!max) return;
  max->HideBanner();
  LevelPlayAdsManager* levelPlay =
      Present(LevelPlayAdsManager::_Instance.get(), "OnEnable", "LevelPlayAdsManager");
  if (!levelPlay) return;
  levelPlay->HideBanner();
  AdsManager* ads = Present(AdsManager::Instance(), "OnEnable", "AdsManager");
  if (!ads) return;
  ads->ShowNativeAd();
}

void NativeAdsController::OnDisable() {
  NativeAdsManager* gates =
      Present(NativeAdsManager::_Instance.get(), "OnDisable", "NativeAdsManager");
  if (!gates) return;
  // Opened before ShowBanner below, because MaxAdsManager::ShowBanner returns at once while this
  // gate is closed.
  gates->CanShowBanner = true;
  gates->CanShowNative = false;
  AdsManager* ads = Present(AdsManager::Instance(), "OnDisable", "AdsManager");
  if (!ads) return;
  ads->ShowBanner();
  GoogleAdsManager* google = Present(GoogleAdsManager::Instance(), "OnDisable", "GoogleAdsManager");
  if (!google) return;
  google->HideNativeBanner();
  MaxAdsManager* max = Present(MaxAdsManager::Instance(), "OnDisable", "MaxAdsManager");
  if (!max) return;
  max->HideNativeBanner();
}

void NativeAdsController::Describe(TypeInfo<NativeAdsController>&) {}
REGISTER_TYPE(NativeAdsController);
