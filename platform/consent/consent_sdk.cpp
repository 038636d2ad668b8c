/*
 * Plays a scripted consent SDK: each request takes its step from the script when it is made, and
 * the dispatcher delivers the result after the step's delay. ConsentCore holds the script, the
 * status and the last answer behind one mutex, since callers and the delivery thread both use
 * them. A successful update sets the scripted status, an answered form sets the step's
 * statusAfter, and CanRequestAds reads the result. ConsentSdk owns the core, while forms refer to
 * it weakly.
 */
#include "platform/consent/consent_sdk.h"

#include <string>
#include <utility>

// ---- ConsentCore

ConsentCore::ConsentCore(World& world) : m_dispatcher(world, DeliveryThread::Worker) {}

// Both lists start again from their first step, but the current status and last answer stay.
// Deliveries already scheduled keep the step they took; a pending update, however, reads the
// scripted status on delivery and so picks up the new one.
void ConsentCore::SetScript(ConsentScript script) {
  std::lock_guard lock(m_mutex);
  m_script = std::move(script);
  m_nextLoad = 0;
  m_nextShow = 0;
}

ConsentStatus ConsentCore::Status() const {
  std::lock_guard lock(m_mutex);
  return m_status;
}

void ConsentCore::SetStatus(ConsentStatus status) {
  std::lock_guard lock(m_mutex);
  m_status = status;
}

std::optional<ConsentAnswer> ConsentCore::LastAnswer() const {
  std::lock_guard lock(m_mutex);
  return m_answer;
}

// The caller must hold m_mutex, because next is one of the core's cursors. With two steps,
// successive calls return step 0, step 1, then step 1 again, as the cursor stops at the list's
// size. An empty list gives a default step.
template <class Step>
Step ConsentCore::Take(const std::vector<Step>& list, std::size_t& next) {
  if (list.empty()) return Step{};
  const Step step = list[next < list.size() ? next : list.size() - 1];
  if (next < list.size()) ++next;
  return step;
}

ConsentStep ConsentCore::NextUpdate() {
  std::lock_guard lock(m_mutex);
  return m_script.update;
}

ConsentStep ConsentCore::NextLoad() {
  std::lock_guard lock(m_mutex);
  return Take(m_script.loads, m_nextLoad);
}

ConsentShowStep ConsentCore::NextShow() {
  std::lock_guard lock(m_mutex);
  return Take(m_script.shows, m_nextShow);
}

std::optional<bool> ConsentCore::ScriptedCanRequestAds() const {
  std::lock_guard lock(m_mutex);
  return m_script.canRequestAds;
}

ConsentStatus ConsentCore::ScriptedStatus() const {
  std::lock_guard lock(m_mutex);
  return m_script.status;
}

void ConsentCore::PlayShow(FormCallback onDismissed) {
  const ConsentShowStep step = NextShow();
  // The scheduled work holds a plain pointer to the core, so it relies on ConsentSdk's destructor
  // shutting the dispatcher down first.
  m_dispatcher.Schedule(step.delay, [this, step, cb = std::move(onDismissed)] {
    if (!step.error) {
      // The lock ends with this block. The callback below may ask for the status, which takes the
      // same non-recursive mutex. A failed show changes neither the status nor the answer.
      std::lock_guard lock(m_mutex);
      m_status = step.statusAfter;
      m_answer = step.answer;
    }
    m_journal.Record("ConsentForm.Answered", step.error ? step.error->ToString()
                                             : step.answer == ConsentAnswer::Consent ? "consent"
                                                                                     : "decline");
    if (cb) cb(step.error);
  });
}

// ---- ConsentForm

void ConsentForm::Show(FormCallback onDismissed) {
  std::shared_ptr<ConsentCore> core = m_core.lock();
  // With the core gone, the callback isn't called either.
  if (!core) return;
  core->Journal().Record("ConsentForm.Show");
  core->PlayShow(std::move(onDismissed));
}

// ---- ConsentSdk

ConsentSdk::ConsentSdk(World& world) : m_core(std::make_shared<ConsentCore>(world)) {}

ConsentSdk::~ConsentSdk() {
  // Shut down while m_core still holds the core, because scheduled work uses plain pointers to it.
  m_core->Delivery().Shutdown();
}

void ConsentSdk::Update(const ConsentRequestParameters& request, FormCallback onUpdated) {
  std::string detail = std::string("underAge ") +
                       (request.TagForUnderAgeOfConsent ? "true" : "false") + "; geography " +
                       std::string(DebugGeographyName(request.DebugSettings.Geography));
  for (const std::string& id : request.DebugSettings.TestDeviceHashedIds)
    detail += "; test device " + id;
  m_core->Journal().Record("ConsentInformation.Update", detail);
  const ConsentStep step = m_core->NextUpdate();
  ConsentCore* core = m_core.get();
  m_core->Delivery().Schedule(step.delay, [core, step, cb = std::move(onUpdated)] {
    // The status is set before the callback runs, so the callback already reads the new one. A
    // failed update leaves the old status in place.
    if (!step.error) core->SetStatus(core->ScriptedStatus());
    if (cb) cb(step.error);
  });
}

ConsentStatus ConsentSdk::GetConsentStatus() const {
  return m_core->Status();
}

bool ConsentSdk::CanRequestAds() const {
  m_core->Journal().Record("ConsentInformation.CanRequestAds");
  // A scripted value wins over the status in both directions: true allows ads while consent is
  // required, and false refuses them after it was obtained.
  if (const std::optional<bool> scripted = m_core->ScriptedCanRequestAds()) return *scripted;
  const ConsentStatus status = m_core->Status();
  return status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained;
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(FormCallback onDismissed) {
  m_core->Journal().Record("ConsentForm.LoadAndShowConsentFormIfRequired");
  ConsentCore* core = m_core.get();
  // This covers Unknown as well, so a call before the first successful update reports success
  // without a form and uses up no load or show step. The callback still goes through the
  // dispatcher instead of running inside this call.
  if (core->Status() != ConsentStatus::Required) {
    core->Delivery().Schedule(0, [cb = std::move(onDismissed)] {
      if (cb) cb(std::nullopt);
    });
    return;
  }
  const ConsentStep load = core->NextLoad();
  // The lambda is mutable so that the callback can be moved on to PlayShow. The show's delay
  // starts after the load's: with the defaults, 0.1 and 0.5 seconds, the answer comes after about
  // 0.6 seconds.
  core->Delivery().Schedule(load.delay, [core, load, cb = std::move(onDismissed)]() mutable {
    // A failed load ends the request here and leaves the next show step for a later call.
    if (load.error) {
      if (cb) cb(load.error);
      return;
    }
    core->PlayShow(std::move(cb));
  });
}

void ConsentSdk::LoadConsentForm(FormLoadCallback onLoaded) {
  m_core->Journal().Record("ConsentForm.Load");
  const ConsentStep load = m_core->NextLoad();
  std::weak_ptr<ConsentCore> weak = m_core;
  m_core->Delivery().Schedule(load.delay, [weak, load, cb = std::move(onLoaded)] {
    // The load step was already taken, so a call without a callback still moves the script on.
    if (!cb) return;
    if (load.error)
      cb(nullptr, load.error);
    else
      cb(std::make_shared<ConsentForm>(weak), std::nullopt);
  });
}
