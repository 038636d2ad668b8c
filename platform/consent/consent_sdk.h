#pragma once
// The consent-management SDK stand-in of the AdMob network: the consent information (update,
// status, may ads be requested) and the consent form (load, show, load-and-show-if-required).
// Its callbacks arrive on a thread of its own, each after its scripted delay of real time.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/ads_sdk/sdk_dispatcher.h"
#include "platform/ads_sdk/sdk_journal.h"
#include "platform/consent/consent_script.h"
#include "platform/consent/consent_types.h"
#include "platform/core/world.h"

using FormCallback = std::function<void(const std::optional<FormError>&)>;

class ConsentForm;

// The state the SDK and its forms share; forms hold it weakly, so a form outliving its World
// does nothing.
class ConsentCore {
 public:
  explicit ConsentCore(World& world);

  SdkJournal& Journal() { return m_journal; }
  SdkDispatcher& Delivery() { return m_dispatcher; }

  void SetScript(ConsentScript script);
  ConsentStatus Status() const;
  void SetStatus(ConsentStatus status);
  std::optional<ConsentAnswer> LastAnswer() const;

  ConsentStep NextUpdate();
  ConsentStep NextLoad();
  ConsentShowStep NextShow();
  ConsentStatus ScriptedStatus() const;
  std::optional<bool> ScriptedCanRequestAds() const;

  // Schedules a show: after its delay the error, or the answer (the status becomes obtained).
  void PlayShow(FormCallback onDismissed);

 private:
  template <class Step>
  static Step Take(const std::vector<Step>& list, std::size_t& next);

  mutable std::mutex m_mutex;
  ConsentScript m_script;
  std::size_t m_nextLoad = 0;
  std::size_t m_nextShow = 0;
  ConsentStatus m_status = ConsentStatus::Unknown;
  std::optional<ConsentAnswer> m_answer;
  SdkJournal m_journal;
  SdkDispatcher m_dispatcher;
};

class ConsentForm {
 public:
  explicit ConsentForm(std::weak_ptr<ConsentCore> core) : m_core(std::move(core)) {}
  // Shows the form; the callback comes when the player dismissed it, or with the show's error.
  void Show(FormCallback onDismissed);

 private:
  std::weak_ptr<ConsentCore> m_core;
};

using FormLoadCallback =
    std::function<void(std::shared_ptr<ConsentForm>, const std::optional<FormError>&)>;

class ConsentSdk : public WorldServiceOf<ConsentSdk> {
 public:
  explicit ConsentSdk(World& world);
  ~ConsentSdk() override;

  // ---- Consent information
  // Asks for the player's consent status; the callback carries the error of a failed update.
  void Update(const ConsentRequestParameters& request, FormCallback onUpdated);
  ConsentStatus GetConsentStatus() const;
  // True once the status is not required or obtained, unless the script says otherwise.
  bool CanRequestAds() const;

  // ---- Consent form
  // When the status is required, loads the form and shows it; the callback comes after the
  // player dismissed it (or at once when no form is required), or with the load or show error.
  void LoadAndShowConsentFormIfRequired(FormCallback onDismissed);
  void LoadConsentForm(FormLoadCallback onLoaded);

  // ---- Simulation
  void SetScript(ConsentScript script) { m_core->SetScript(std::move(script)); }
  SdkJournal& Journal() { return m_core->Journal(); }
  SdkDispatcher& Delivery() { return m_core->Delivery(); }
  // The player's answer on the form shown last; none before one was answered.
  std::optional<ConsentAnswer> LastAnswer() const { return m_core->LastAnswer(); }

 private:
  std::shared_ptr<ConsentCore> m_core;
};
