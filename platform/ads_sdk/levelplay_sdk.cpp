/*
 * Keeps one slot each for the interstitial, rewarded video and banner, and drives all three
 * through the same Load and Show pair. Load stores an outcome in the slot and, after its delay,
 * marks the slot ready and raises the format's event; Show spends the ready slot and plays its
 * outcome as a series of events. Every new load raises the slot's generation, which makes older
 * answers void. Slots, app key and banner state share m_mutex, and events are raised outside it.
 */
#include "platform/ads_sdk/levelplay_sdk.h"

#include <utility>

namespace {

NetworkDefaults LevelPlayDefaults() {
  return {"ironSource", 509, "No ads to show", 510, "Load failed", 520, "Show failed"};
}

constexpr int kInitFailedCode = 508;

// Formats other than banner and rewarded are reported as "interstitial".
const char* AdUnitText(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Rewarded:
      return "rewarded_video";
    default:
      return "interstitial";
  }
}

}  // namespace

LevelPlaySdk::LevelPlaySdk(World& world)
    : m_network(std::make_shared<AdNetwork>(world, DeliveryThread::Main, LevelPlayDefaults())) {}

LevelPlaySdk::~LevelPlaySdk() {
  m_network->Shutdown();
}

void LevelPlaySdk::SetMetaData(const std::string& key, const std::string& value) {
  m_network->Record("IronSource.SetMetaData", key + "=" + value);
}

void LevelPlaySdk::ValidateIntegration() {
  m_network->Record("IronSource.ValidateIntegration");
}

void LevelPlaySdk::Init(const std::string& appKey) {
  m_network->Record("IronSource.Init", appKey);
  {
    std::lock_guard lock(m_mutex);
    m_initCalled = true;
    m_appKey = appKey;
  }
  // The key is stored and the call journaled before this, but completion is never raised for an
  // empty key. Loads then fail through KeyMissing.
  if (appKey.empty()) return;
  m_network->After(initializeDelay, [this] { OnSdkInitializationCompletedEvent.Raise(); });
}

void LevelPlaySdk::SetPauseGame(bool pause) {
  m_network->Record("IronSource.SetPauseGame", pause ? "true" : "false");
}

void LevelPlaySdk::LaunchTestSuite() {
  m_network->Record("IronSource.LaunchTestSuite");
}

// Takes m_mutex itself, so it must not be called with that lock held. It is also true before Init
// has been called.
bool LevelPlaySdk::KeyMissing() const {
  std::lock_guard lock(m_mutex);
  return m_appKey.empty();
}

LevelPlayAdInfo LevelPlaySdk::InfoFor(AdFormat format, const AdOutcome& o) const {
  return {AdUnitText(format), m_network->Source(o), m_network->Source(o) + " instance", o.revenue,
          o.precision};
}

LevelPlaySdk::Slot& LevelPlaySdk::SlotFor(AdFormat format) {
  if (format == AdFormat::Banner) return m_banner;
  return format == AdFormat::Rewarded ? m_rewarded : m_interstitial;
}

void LevelPlaySdk::Load(AdFormat format, const char* call) {
  if (call) m_network->Record(call);
  // The unit is empty because this API addresses ads by format alone.
  AdOutcome o = m_network->Next(format, "");
  // A missing key overrides fills and other failures alike, but a silent outcome stays silent and
  // raises no event.
  if (KeyMissing() && o.result != LoadResult::Silent) {
    o.result = LoadResult::Error;
    o.errorCode = kInitFailedCode;
    o.errorMessage = "Init failed: no app key";
  }
  int generation;
  {
    std::lock_guard lock(m_mutex);
    Slot& slot = SlotFor(format);
    // A new load withdraws the ad that was ready, so nothing can be shown until the new answer
    // arrives.
    slot.ready = false;
    slot.outcome = o;
    generation = ++slot.generation;
  }
  const LevelPlayAdInfo info = InfoFor(format, o);
  // Checks that the answer belongs to the latest load and updates the slot under one lock, so no
  // newer load can slip in between. If generation 1 is answered after a second load has begun, the
  // slot holds 2 and the answer is ignored.
  auto current = [this, format, generation](bool becomesReady) {
    std::lock_guard lock(m_mutex);
    Slot& slot = SlotFor(format);
    if (slot.generation != generation) return false;
    slot.ready = becomesReady;
    if (format == AdFormat::Banner) m_bannerState.loaded = becomesReady;
    return true;
  };
  if (o.result == LoadResult::Fill) {
    m_network->After(o.loadDelay, [this, current, format, info, o] {
      if (!current(true)) return;
      // A banner is never passed to Show here, so its impression data is raised together with the
      // load.
      if (format == AdFormat::Banner) {
        BannerEvents.OnAdLoadedEvent.Raise(info);
        if (o.paid == PaidReport::None) return;
        LevelPlayImpressionData data{info.adNetwork, info.instanceName, info.adUnit, o.revenue,
                                     o.precision};
        // The pointer is to a local object: handlers must copy what they want to keep beyond the
        // call.
        OnImpressionDataReadyEvent.Raise(o.paid == PaidReport::Value ? &data : nullptr);
      } else if (format == AdFormat::Rewarded) {
        RewardedVideoEvents.OnAdReadyEvent.Raise(info);
      } else {
        InterstitialEvents.OnAdReadyEvent.Raise(info);
      }
    });
  } else if (o.result != LoadResult::Silent) {
    const AdFailure f = m_network->LoadFailure(o);
    m_network->After(o.loadDelay, [this, current, format, e = LevelPlayError{f.code, f.message}] {
      if (!current(false)) return;
      if (format == AdFormat::Banner)
        BannerEvents.OnAdLoadFailedEvent.Raise(e);
      else if (format == AdFormat::Rewarded)
        RewardedVideoEvents.OnAdLoadFailedEvent.Raise(e);
      else
        InterstitialEvents.OnAdLoadFailedEvent.Raise(e);
    });
  }
}

// A show with nothing ready still goes through PlayShow, as a failing outcome, so the caller
// learns of it by the show-failed event and not from this call.
void LevelPlaySdk::Show(AdFormat format, const char* call) {
  m_network->Record(call);
  AdOutcome o;
  {
    std::lock_guard lock(m_mutex);
    Slot& slot = SlotFor(format);
    if (slot.ready) {
      o = slot.outcome;
    } else {
      o.showFails = true;
      o.showErrorCode = 509;
      o.showErrorMessage = "No ads to show";
    }
    // One load pays for one show: the slot is spent before playback starts, even if the show then
    // fails.
    slot.ready = false;
  }
  const LevelPlayAdInfo info = InfoFor(format, o);
  auto impression = [this, info, o](bool withValue) {
    LevelPlayImpressionData data{info.adNetwork, info.instanceName, info.adUnit, o.revenue,
                                 o.precision};
    OnImpressionDataReadyEvent.Raise(withValue ? &data : nullptr);
  };
  ShowSteps steps;
  if (format == AdFormat::Rewarded) {
    auto& e = RewardedVideoEvents;
    // The cast drops fractions, so a reward amount of 2.9 is reported as 2.
    const LevelPlayPlacement placement{"DefaultRewardedVideo", o.rewardType,
                                       static_cast<int>(o.rewardAmount)};
    // Capturing e by reference refers to the member event group, not to a local, so the step stays
    // usable after Show returns as long as this object lives.
    steps.failed = [&e, info](const AdFailure& f) {
      e.OnAdShowFailedEvent.Raise(LevelPlayError{f.code, f.message}, info);
    };
    steps.opened = [&e, info] { e.OnAdOpenedEvent.Raise(info); };
    steps.clicked = [&e, info, placement] { e.OnAdClickedEvent.Raise(placement, info); };
    steps.reward = [&e, info, placement] { e.OnAdRewardedEvent.Raise(placement, info); };
    steps.closed = [&e, info] { e.OnAdClosedEvent.Raise(info); };
  } else {
    auto& e = InterstitialEvents;
    steps.failed = [&e, info](const AdFailure& f) {
      e.OnAdShowFailedEvent.Raise(LevelPlayError{f.code, f.message}, info);
    };
    steps.opened = [&e, info] { e.OnAdOpenedEvent.Raise(info); };
    // Show success is tied to the impression step. The rewarded branch leaves that step unset, as
    // its event group has no matching event.
    steps.impression = [&e, info] { e.OnAdShowSucceededEvent.Raise(info); };
    steps.clicked = [&e, info] { e.OnAdClickedEvent.Raise(info); };
    steps.closed = [&e, info] { e.OnAdClosedEvent.Raise(info); };
  }
  steps.paid = impression;
  m_network->PlayShow(o, format == AdFormat::Rewarded, std::move(steps));
}

void LevelPlaySdk::LoadBanner(const LevelPlayBannerSize& size, LevelPlayBannerPosition position) {
  // Gives text such as "BANNER 320x50 bottom" or, with the adaptive flag, "CUSTOM 400x60 adaptive
  // top".
  m_network->Record("IronSource.LoadBanner",
                    size.Description + " " + std::to_string(size.Width) + "x" +
                        std::to_string(size.Height) + (size.Adaptive ? " adaptive" : "") +
                        (position == LevelPlayBannerPosition::TOP ? " top" : " bottom"));
  {
    std::lock_guard lock(m_mutex);
    // Only the requested size changes now; the loaded flag keeps its earlier value until this load
    // is answered.
    m_bannerState.requested = size;
  }
  Load(AdFormat::Banner, nullptr);
}

void LevelPlaySdk::DestroyBanner() {
  m_network->Record("IronSource.DestroyBanner");
  std::lock_guard lock(m_mutex);
  // Voids a load still under way; without it, a late fill would mark the destroyed banner as
  // loaded again.
  ++m_banner.generation;
  m_banner.ready = false;
  m_bannerState = BannerState{};
}

LevelPlaySdk::BannerState LevelPlaySdk::Banner() const {
  std::lock_guard lock(m_mutex);
  return m_bannerState;
}

bool LevelPlaySdk::IsInterstitialReady() const {
  std::lock_guard lock(m_mutex);
  return m_interstitial.ready;
}

void LevelPlaySdk::LoadInterstitial() {
  Load(AdFormat::Interstitial, "IronSource.LoadInterstitial");
}

void LevelPlaySdk::ShowInterstitial() {
  Show(AdFormat::Interstitial, "IronSource.ShowInterstitial");
}

bool LevelPlaySdk::IsRewardedVideoAvailable() const {
  std::lock_guard lock(m_mutex);
  return m_rewarded.ready;
}

void LevelPlaySdk::LoadRewardedVideo() {
  Load(AdFormat::Rewarded, "IronSource.LoadRewardedVideo");
}

void LevelPlaySdk::ShowRewardedVideo() {
  Show(AdFormat::Rewarded, "IronSource.ShowRewardedVideo");
}
