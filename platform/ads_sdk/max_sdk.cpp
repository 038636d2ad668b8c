/*
 * Simulates the MAX ads SDK on top of an AdNetwork, which supplies an outcome for each answered
 * load and runs the delayed callbacks. A full-screen load stores its outcome under format and unit
 * id; a later show plays that outcome and uses up the fill. Ad views load the same way but have no
 * show step. m_mutex guards the start-up flags and the unit map. It is not recursive, so events
 * are raised only after it is released, since a handler may call straight back into the SDK.
 */
#include "platform/ads_sdk/max_sdk.h"

#include <utility>

namespace {

NetworkDefaults MaxDefaults() {
  return {"AppLovin", 204, "No Fill", -1, "Unspecified error", -23, "Ad display failed"};
}

const char* MaxFormatText(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MRec:
      return "MREC";
    case AdFormat::RewardedInterstitial:
      return "REWARDED_INTER";
  }
  return "";
}

}  // namespace

MaxSdk::MaxSdk(World& world)
    : m_network(std::make_shared<AdNetwork>(world, DeliveryThread::Worker, MaxDefaults())) {}

MaxSdk::~MaxSdk() {
  // Done in the destructor body, while the events, mutex and unit map that queued callbacks reach
  // through `this` still exist.
  m_network->Shutdown();
}

void MaxSdk::SetSdkKey(const std::string& key) {
  m_network->Record("MaxSdk.SetSdkKey", key);
}

void MaxSdk::InitializeSdk() {
  m_network->Record("MaxSdk.InitializeSdk");
  {
    std::lock_guard lock(m_mutex);
    // m_initializing is never set back, so there is one start-up and one initialised event per
    // MaxSdk.
    if (m_initialized || m_initializing) return;
    m_initializing = true;
  }
  m_network->After(initializeDelay, [this] {
    {
      std::lock_guard lock(m_mutex);
      // Set before the event is raised, so a handler that loads an ad straight away gets an
      // answer.
      m_initialized = true;
    }
    OnSdkInitializedEvent.Raise(MaxSdkConfiguration{});
  });
}

bool MaxSdk::IsInitialized() const {
  std::lock_guard lock(m_mutex);
  return m_initialized;
}

bool MaxSdk::AnswersLoads() const {
  std::lock_guard lock(m_mutex);
  return m_initialized;
}

MaxFullScreenEvents& MaxSdk::FullScreenEvents(AdFormat format) {
  // Formats without a group of their own, such as RewardedInterstitial, fall through to
  // Interstitial.
  if (format == AdFormat::Rewarded) return Rewarded;
  if (format == AdFormat::AppOpen) return AppOpen;
  return Interstitial;
}

MaxAdViewEvents& MaxSdk::ViewEvents(AdFormat format) {
  return format == AdFormat::MRec ? MRec : Banner;
}

MaxAdInfo MaxSdk::InfoFor(AdFormat format, const std::string& unit, const AdOutcome& o) const {
  // The placement and creative fields stay empty: no outcome fills them, and the Show methods
  // ignore their placement argument.
  MaxAdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = MaxFormatText(format);
  info.NetworkName = m_network->Source(o);
  info.Revenue = o.revenue;
  info.RevenuePrecision = o.precision;
  return info;
}

void MaxSdk::LoadFullScreen(AdFormat format, const char* call, const std::string& unit) {
  m_network->Record(call, unit);
  // An unanswered load returns before Next, so it takes no outcome and leaves the unit's earlier
  // state alone.
  if (!AnswersLoads() || unit.empty()) return;
  const AdOutcome o = m_network->Next(format, unit);
  int generation;
  {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[{format, unit}];
    // A new load gives up any fill still waiting; the unit is not ready again until this load's
    // own fill arrives.
    u.ready = false;
    u.outcome = o;
    // Marks this load as the latest. If load 1 takes 3 s and load 2 follows after 1 s, the counter
    // is 2 when load 1's fill arrives, so that fill is dropped without an event and cannot be
    // paired with load 2's outcome.
    generation = ++u.generation;
  }
  MaxFullScreenEvents& events = FullScreenEvents(format);
  if (o.result == LoadResult::Fill) {
    m_network->After(o.loadDelay,
                     [this, format, unit, generation, &events, info = InfoFor(format, unit, o)] {
                       {
                         std::lock_guard lock(m_mutex);
                         Unit& u = m_units[{format, unit}];
                         if (u.generation != generation) return;
                         u.ready = true;
                       }
                       events.OnAdLoadedEvent.Raise(unit, info);
                     });
  } else if (o.result != LoadResult::Silent) {
    // Silent reaches neither branch, so the caller hears nothing; the other results report a code
    // and a text.
    const AdFailure f = m_network->LoadFailure(o);
    m_network->After(o.loadDelay, [unit, &events, e = MaxErrorInfo{f.code, f.message}] {
      events.OnAdLoadFailedEvent.Raise(unit, e);
    });
  }
}

bool MaxSdk::Ready(AdFormat format, const std::string& unit) const {
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({format, unit});
  return it != m_units.end() && it->second.ready;
}

void MaxSdk::ShowFullScreen(AdFormat format, const char* call, const std::string& unit) {
  m_network->Record(call, unit);
  // Filled below either from the stored fill or as a failed show, so both cases go through
  // PlayShow and a missing ad is reported by the same steps as a real one.
  AdOutcome o;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find({format, unit});
    if (it == m_units.end() || !it->second.ready) {
      o.showFails = true;
      o.showErrorCode = -24;
      o.showErrorMessage = "Ad not ready";
    } else {
      o = it->second.outcome;
      // One fill pays for one show: a second show without a new load takes the not-ready branch.
      it->second.ready = false;
    }
  }
  MaxFullScreenEvents& e = FullScreenEvents(format);
  const MaxAdInfo info = InfoFor(format, unit, o);
  ShowSteps steps;
  steps.failed = [&e, unit, info](const AdFailure& f) {
    e.OnAdDisplayFailedEvent.Raise(unit, MaxErrorInfo{f.code, f.message}, info);
  };
  steps.opened = [&e, unit, info] { e.OnAdDisplayedEvent.Raise(unit, info); };
  steps.clicked = [&e, unit, info] { e.OnAdClickedEvent.Raise(unit, info); };
  steps.paid = [&e, unit, info](bool) { e.OnAdRevenuePaidEvent.Raise(unit, info); };
  // The amount is cut to a whole number, so 2.9 becomes 2.
  steps.reward = [&e, unit, info,
                  reward = MaxReward{o.rewardType, static_cast<int>(o.rewardAmount)}] {
    e.OnAdReceivedRewardEvent.Raise(unit, reward, info);
  };
  steps.closed = [&e, unit, info] { e.OnAdHiddenEvent.Raise(unit, info); };
  m_network->PlayShow(o, format == AdFormat::Rewarded, std::move(steps));
}

void MaxSdk::LoadInterstitial(const std::string& unit) {
  LoadFullScreen(AdFormat::Interstitial, "MaxSdk.LoadInterstitial", unit);
}
bool MaxSdk::IsInterstitialReady(const std::string& unit) const {
  return Ready(AdFormat::Interstitial, unit);
}
void MaxSdk::ShowInterstitial(const std::string& unit, const std::string&, const std::string&) {
  ShowFullScreen(AdFormat::Interstitial, "MaxSdk.ShowInterstitial", unit);
}
void MaxSdk::LoadRewardedAd(const std::string& unit) {
  LoadFullScreen(AdFormat::Rewarded, "MaxSdk.LoadRewardedAd", unit);
}
bool MaxSdk::IsRewardedAdReady(const std::string& unit) const {
  return Ready(AdFormat::Rewarded, unit);
}
void MaxSdk::ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) {
  ShowFullScreen(AdFormat::Rewarded, "MaxSdk.ShowRewardedAd", unit);
}
void MaxSdk::LoadAppOpenAd(const std::string& unit) {
  LoadFullScreen(AdFormat::AppOpen, "MaxSdk.LoadAppOpenAd", unit);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& unit) const {
  return Ready(AdFormat::AppOpen, unit);
}
void MaxSdk::ShowAppOpenAd(const std::string& unit, const std::string&, const std::string&) {
  ShowFullScreen(AdFormat::AppOpen, "MaxSdk.ShowAppOpenAd", unit);
}

// ---------------------------------------------------------------- ad views

void MaxSdk::CreateView(AdFormat format, const char* call, const std::string& unit) {
  m_network->Record(call, unit);
  int generation;
  {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[{format, unit}];
    // Done even when the load below is not answered, so a view made before start-up counts as
    // created and visible. Creating it again resets the width to 0.
    u.view = ViewState{true, true, 0};
    generation = ++u.generation;
  }
  if (!AnswersLoads() || unit.empty()) return;
  const AdOutcome o = m_network->Next(format, unit);
  MaxAdViewEvents& events = ViewEvents(format);
  auto current = [this, format, unit, generation] {
    std::lock_guard lock(m_mutex);
    // The entry exists by now and DestroyView keeps it, so the lookup adds nothing. The lock ends
    // with the lambda, before an event is raised.
    const Unit& u = m_units[{format, unit}];
    return u.generation == generation && u.view.created;
  };
  if (o.result == LoadResult::Fill) {
    m_network->After(o.loadDelay, [current, unit, &events, o, info = InfoFor(format, unit, o)] {
      if (!current()) return;
      events.OnAdLoadedEvent.Raise(unit, info);
      // A view has no show step, so its revenue is reported right after the load, in the same
      // callback.
      if (o.paid != PaidReport::None) events.OnAdRevenuePaidEvent.Raise(unit, info);
    });
  } else if (o.result != LoadResult::Silent) {
    const AdFailure f = m_network->LoadFailure(o);
    m_network->After(o.loadDelay, [current, unit, &events, e = MaxErrorInfo{f.code, f.message}] {
      if (current()) events.OnAdLoadFailedEvent.Raise(unit, e);
    });
  }
}

void MaxSdk::SetVisible(AdFormat format, const char* call, const std::string& unit, bool visible) {
  m_network->Record(call, unit);
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({format, unit});
  // Calls before creation or after destruction change nothing, and an early hide is not
  // remembered: CreateView starts visible.
  if (it != m_units.end() && it->second.view.created) it->second.view.visible = visible;
}

void MaxSdk::DestroyView(AdFormat format, const char* call, const std::string& unit) {
  m_network->Record(call, unit);
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({format, unit});
  if (it == m_units.end()) return;
  it->second.view = ViewState{};
  // The entry is kept and only its counter moves on. Create, destroy, create gives 1, 2, 3, so the
  // first load's answer finds 3 and is dropped; erasing the entry would restart at 1 and let it
  // through.
  ++it->second.generation;
}

void MaxSdk::CreateBanner(const std::string& unit, MaxAdViewPosition position) {
  CreateView(AdFormat::Banner,
             position == MaxAdViewPosition::TopCenter ? "MaxSdk.CreateBanner top-centre"
                                                      : "MaxSdk.CreateBanner",
             unit);
}
void MaxSdk::ShowBanner(const std::string& unit) {
  SetVisible(AdFormat::Banner, "MaxSdk.ShowBanner", unit, true);
}
void MaxSdk::HideBanner(const std::string& unit) {
  SetVisible(AdFormat::Banner, "MaxSdk.HideBanner", unit, false);
}
void MaxSdk::DestroyBanner(const std::string& unit) {
  DestroyView(AdFormat::Banner, "MaxSdk.DestroyBanner", unit);
}
void MaxSdk::SetBannerWidth(const std::string& unit, float width) {
  // The record gets a whole number, so 320.5 is written as 320, while the state keeps the float as
  // given.
  m_network->Record("MaxSdk.SetBannerWidth", unit + " " + std::to_string(static_cast<int>(width)));
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({AdFormat::Banner, unit});
  if (it != m_units.end()) it->second.view.width = width;
}
void MaxSdk::StopBannerAutoRefresh(const std::string& unit) {
  m_network->Record("MaxSdk.StopBannerAutoRefresh", unit);
}
void MaxSdk::CreateMRec(const std::string& unit, MaxAdViewPosition position) {
  CreateView(AdFormat::MRec,
             position == MaxAdViewPosition::CenterLeft ? "MaxSdk.CreateMRec centre-left"
                                                       : "MaxSdk.CreateMRec",
             unit);
}
void MaxSdk::ShowMRec(const std::string& unit) {
  SetVisible(AdFormat::MRec, "MaxSdk.ShowMRec", unit, true);
}
void MaxSdk::HideMRec(const std::string& unit) {
  SetVisible(AdFormat::MRec, "MaxSdk.HideMRec", unit, false);
}
void MaxSdk::DestroyMRec(const std::string& unit) {
  DestroyView(AdFormat::MRec, "MaxSdk.DestroyMRec", unit);
}
void MaxSdk::StopMRecAutoRefresh(const std::string& unit) {
  m_network->Record("MaxSdk.StopMRecAutoRefresh", unit);
}
void MaxSdk::ShowMediationDebugger() {
  m_network->Record("MaxSdk.ShowMediationDebugger");
}

// Returns a copy taken under the lock; an unknown unit reads as not created.
MaxSdk::ViewState MaxSdk::BannerState(const std::string& unit) const {
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({AdFormat::Banner, unit});
  return it == m_units.end() ? ViewState{} : it->second.view;
}

MaxSdk::ViewState MaxSdk::MRecState(const std::string& unit) const {
  std::lock_guard lock(m_mutex);
  auto it = m_units.find({AdFormat::MRec, unit});
  return it == m_units.end() ? ViewState{} : it->second.view;
}
