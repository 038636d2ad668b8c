/*
 * Runs the consent flow as a chain of callbacks in which one step starts the next. Start requests
 * a consent update, its answer leads to the form call, and the dismissal leads to AdMob
 * initialization if ads may be requested. After that, loading and showing form a loop that goes on
 * while consent is still required. An error is logged and ends the chain at that step, with no
 * retry here.
 */
#include "services/GDPRScript.h"

#include <utility>

#include "platform/ads_sdk/admob_sdk.h"
#include "platform/core.h"
#include "services/GDPRScriptSettings.h"

namespace {

// A callback that reaches the script only while its component lives.
template <class... Args>
auto ToScript(GDPRScript& script, void (GDPRScript::*method)(Args...)) {
  Ref<GDPRScript> ref(script);
  return [ref, method](Args... args) {
    if (GDPRScript* target = ref.get()) (target->*method)(std::forward<Args>(args)...);
  };
}

void LogTwice(const FormError& error, const char* prefix) {
  Debug::LogError(error.ToString());
  Debug::LogError(prefix + error.ToString());
}

}  // namespace

void GDPRScript::Start() {
  ConsentRequestParameters request;
  request.TagForUnderAgeOfConsent = false;
  request.DebugSettings.Geography = DebugGeography::EEA;
  const std::string id = GDPRScriptSettings::testDeviceHashedId();
  if (!id.empty()) request.DebugSettings.TestDeviceHashedIds.push_back(id);
  if (ConsentSdk* sdk = ConsentSdk::Current())
    sdk->Update(request, ToScript(*this, &GDPRScript::OnConsentInfoUpdated));
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    LogTwice(*error, "Ormel Consent");
    return;
  }
  if (ConsentSdk* sdk = ConsentSdk::Existing())
    sdk->LoadAndShowConsentFormIfRequired(ToScript(*this, &GDPRScript::OnFormDismissed));
}

void GDPRScript::OnFormDismissed(const std::optional<FormError>& formError) {
  if (formError) {
    Debug::LogError(formError->ToString());
    return;
  }
  ConsentSdk* sdk = ConsentSdk::Existing();
  if (!sdk || !sdk->CanRequestAds()) return;
  MobileAds* admob = MobileAds::Current();
  if (!admob) return;
  // ToScript does not fit here: the callback receives a status that LoadConsentForm has no
  // parameter for, so the same lifetime check is written out by hand.
  Ref<GDPRScript> ref(*this);
  admob->Initialize([ref](const InitializationStatus&) {
    if (GDPRScript* target = ref.get()) target->LoadConsentForm();
  });
}

void GDPRScript::LoadConsentForm() {
  if (ConsentSdk* sdk = ConsentSdk::Existing())
    sdk->LoadConsentForm(ToScript(*this, &GDPRScript::OnLoadConsentForm));
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                                   const std::optional<FormError>& error) {
  if (error) {
    LogTwice(*error, "Ormel Consent");
    return;
  }
  // Stored before the status check, so the member holds the newest form even when it is not shown.
  _consentForm = std::move(consentForm);
  ConsentSdk* sdk = ConsentSdk::Existing();
  if (!_consentForm || !sdk || sdk->GetConsentStatus() != ConsentStatus::Required) return;
  _consentForm->Show(ToScript(*this, &GDPRScript::OnShowForm));
}

void GDPRScript::OnShowForm(const std::optional<FormError>& error) {
  if (error) {
    LogTwice(*error, "Ormel Consent OnShowForm: ");
    return;
  }
  // Loads a fresh form after one was shown; OnLoadConsentForm ends the loop once the status is no
  // longer Required.
  LoadConsentForm();
}

void GDPRScript::Describe(TypeInfo<GDPRScript>& t) {
  t.method<void()>("LoadConsentForm", &GDPRScript::LoadConsentForm);
}
REGISTER_TYPE(GDPRScript);
