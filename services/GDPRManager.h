#pragma once
// The game's own consent dialog: stops game time until the player answers, keeps the answer
// and then starts the ad layer.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class GDPRManager : public Behaviour {
 public:
  // The identifier of the dialog's only section.
  static constexpr const char* ADS_PERSONALIZATION_CONSENT = "Ads";

  static Ref<GDPRManager> _Instance;
  // The stored instance, or one found in the loaded scenes.
  static GDPRManager* Instance();

  void Awake() override;

  void ShowGDPR();
  Routine ShowGDPRConsentDialogAndWait();
  void TermsOfServiceDialogClosed();

  static void Describe(TypeInfo<GDPRManager>& t);
};
