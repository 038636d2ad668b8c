/*
 * Asks the player about ad personalisation and starts the ad services once the dialog is closed.
 * ShowGDPR freezes game time and starts a routine that builds the dialog, waits for it, writes the
 * preferences, lets time run again and then calls the ads and tracking objects.
 */
#include "services/GDPRManager.h"

#include "ads/AdsManager.h"
#include "ads/AppTracking.h"
#include "framework/SingletonAccess.h"
#include "platform/consent/consent_dialog.h"
#include "platform/core.h"
#include "platform/persistence/preferences.h"
#include "services/GDPRManagerAddresses.h"

Ref<GDPRManager> GDPRManager::_Instance;

GDPRManager* GDPRManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void GDPRManager::Awake() {
  ClaimInstance(_Instance, this);
}

void GDPRManager::ShowGDPR() {
  StartCoroutine(ShowGDPRConsentDialogAndWait());
  Time::timeScale(0);
}

Routine GDPRManager::ShowGDPRConsentDialogAndWait() {
  GameObject* host = GameObject::Create("ConsentDialog", &transform());
  ConsentDialog* dialog = host->AddComponent<ConsentDialog>();
  dialog->AddSection({ADS_PERSONALIZATION_CONSENT, "Ads Personalization",
                      "When enabled, you'll see ads that are more relevant to you. Otherwise, you "
                      "will still receive ads, but they will no longer be tailored toward you.",
                      true});
  dialog->AddPrivacyPolicy(GDPRManagerAddresses::adNetworkPrivacyPolicy())
      .AddPrivacyPolicy(GDPRManagerAddresses::publisherPrivacyPolicy())
      .AddPrivacyPolicy(GDPRManagerAddresses::developerPrivacyPolicy());
  co_await dialog->ShowDialogAndWait();

  // Any state other than Yes counts as no consent to personalisation.
  const bool personalised =
      ConsentDialog::GetConsentState(ADS_PERSONALIZATION_CONSENT) == ConsentSectionState::Yes;
  PlayerPrefs::SetInt("NPA", personalised ? 1 : 0);
  // Ends the freeze set by ShowGDPR before the ad services are called.
  Time::timeScale(1);
  // Written only after the dialog has closed, so quitting while it is open leaves this key
  // untouched.
  PlayerPrefs::SetInt("GDPR", 1);
  // Both preferences are set by now, so they are there for Init and ShowTracking. A missing
  // AdsManager is logged and does not hold back the tracking prompt.
  if (AdsManager* ads = AdsManager::Instance())
    ads->Init();
  else
    Debug::LogError("GDPRManager: AdsManager is missing, ads are not started");
  if (AppTracking* tracking = AppTracking::_Instance.get())
    tracking->ShowTracking();
  else
    Debug::LogError("GDPRManager: AppTracking is missing, no tracking prompt");
}

void GDPRManager::TermsOfServiceDialogClosed() {
  // Acceptance is only logged; no preference is written for it.
  Debug::Log("Accepted Terms of Service");
}

void GDPRManager::Describe(TypeInfo<GDPRManager>& t) {
  t.method<void()>("ShowGDPR", &GDPRManager::ShowGDPR)
      .method<void()>("TermsOfServiceDialogClosed", &GDPRManager::TermsOfServiceDialogClosed);
}
REGISTER_TYPE(GDPRManager);
