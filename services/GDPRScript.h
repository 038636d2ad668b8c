#pragma once
// The ad network's consent flow: updates the consent information when it starts, shows the
// network's consent form while one is required, and starts the AdMob SDK once ads may be asked.
// The consent SDK's callbacks stay on its thread: they only log and call the two SDKs.
#include <memory>
#include <optional>

#include "platform/consent/consent_sdk.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class GDPRScript : public Behaviour {
 public:
  // The form loaded last; none before the first load.
  std::shared_ptr<ConsentForm> _consentForm;

  void Start() override;

  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm,
                         const std::optional<FormError>& error);
  void OnShowForm(const std::optional<FormError>& error);

  static void Describe(TypeInfo<GDPRScript>& t);

 private:
  void OnFormDismissed(const std::optional<FormError>& formError);
};
