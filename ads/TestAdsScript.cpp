/*
 * Forwards each button of the panel to the ad manager, or writes a preference directly where a
 * removal is reverted. The ad manager is looked up on every press, and a missing one gives a log
 * line instead of a crash. Native mode is switched by activating an object, which lets that
 * object's own component do the work.
 */
#include "ads/TestAdsScript.h"

#include "ads/AdsManager.h"
#include "framework/SetUpError.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/image.h"

namespace {

AdsManager* Ads(const char* operation) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) _Vantle::LogSetUpError("TestAdsScript", operation, "AdsManager is missing");
  return ads;
}

}  // namespace

void TestAdsScript::ShowAds() {
  if (AdsManager* ads = Ads("ShowAds")) ads->ShowAds();
}

void TestAdsScript::ShowRewardedAds() {
  AdsManager* ads = Ads("ShowRewardedAds");
  if (!ads) return;
  // The callback captures nothing, so one copy can serve every request without tying it to this
  // object's lifetime.
  if (!m_rewardGranted) m_rewardGranted = [] { Debug::Log("Reward Granted"); };
  ads->ShowRewardedAds(m_rewardGranted);
}

void TestAdsScript::RemoveAds() {
  if (AdsManager* ads = Ads("RemoveAds")) ads->RemoveAds();
}

// Only the preference: network ads come back with the next banner or full-screen request.
void TestAdsScript::RevertRemoveAds() {
  PlayerPrefs::SetInt("RemoveAds", 0);
}

void TestAdsScript::RemoveCP() {
  if (AdsManager* ads = Ads("RemoveCP")) ads->RemoveCrossPromo();
}

void TestAdsScript::RevertRemoveCP() {
  PlayerPrefs::SetInt("RemoveCP", 0);
}

// Each half looks up the ad manager for itself, so without one this logs two errors.
void TestAdsScript::RemoveAllAds() {
  RemoveAds();
  RemoveCP();
}

void TestAdsScript::RevertRemoveAllAds() {
  RevertRemoveAds();
  RevertRemoveCP();
}

void TestAdsScript::NativeState() {
  GameObject* target = NativeAdsController.get();
  if (!target) {
    _Vantle::LogSetUpError("TestAdsScript", "NativeState", "NativeAdsController is not set");
    return;
  }
  // Read before SetActive, which changes the answer; the same value then picks the button's
  // colour.
  const bool turnOn = !target->activeInHierarchy();
  // Activation runs the OnEnable or OnDisable of the components on the object, so the gates and
  // ads change within this call.
  target->SetActive(turnOn);
  Image* button = NativeButton.get();
  // The button is only an indicator: when it is not set, the mode has already been switched.
  if (!button) {
    _Vantle::LogSetUpError("TestAdsScript", "NativeState", "NativeButton is not set");
    return;
  }
  button->color = turnOn ? Color::green() : Color::red();
}

void TestAdsScript::Describe(TypeInfo<TestAdsScript>& t) {
  t.field("NativeAdsController", &TestAdsScript::NativeAdsController)
      .field("NativeButton", &TestAdsScript::NativeButton)
      .method<void()>("ShowAds", &TestAdsScript::ShowAds)
      .method<void()>("ShowRewardedAds", &TestAdsScript::ShowRewardedAds)
      .method<void()>("RemoveAds", &TestAdsScript::RemoveAds)
      .method<void()>("RevertRemoveAds", &TestAdsScript::RevertRemoveAds)
      .method<void()>("RemoveCP", &TestAdsScript::RemoveCP)
      .method<void()>("RevertRemoveCP", &TestAdsScript::RevertRemoveCP)
      .method<void()>("RemoveAllAds", &TestAdsScript::RemoveAllAds)
      .method<void()>("RevertRemoveAllAds", &TestAdsScript::RevertRemoveAllAds)
      .method<void()>("NativeState", &TestAdsScript::NativeState);
}
REGISTER_TYPE(TestAdsScript);
