/*
 * Turns outcomes taken from an AdNetwork into AdMob-style ads and callbacks. A full-screen load
 * fixes its outcome at once, then delivers an ad, an error or neither after the outcome's delay; a
 * later show replays that same stored outcome through the ad's events. The banner has no separate
 * show step for its ad: it raises its loaded, impression and paid events as soon as a load is
 * answered. Queued work reaches existing ads through weak pointers, so a pending event does not
 * keep an ad alive. Flags are guarded by each object's m_mutex, which is released before events
 * are raised.
 */
#include "platform/ads_sdk/admob_ads.h"

#include <cmath>
#include <utility>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/admob_sdk.h"

namespace {

// Two spellings are accepted for each of the two stronger grades. The match is exact and
// case-sensitive, so other text, "Precise" included, gives Unknown.
AdValue::PrecisionType PrecisionOf(const std::string& text) {
  if (text == "estimated") return AdValue::PrecisionType::Estimated;
  if (text == "publisherProvided" || text == "publisher_defined")
    return AdValue::PrecisionType::PublisherProvided;
  if (text == "precise" || text == "exact") return AdValue::PrecisionType::Precise;
  return AdValue::PrecisionType::Unknown;
}

LoadAdError ToLoadError(const AdFailure& f) {
  LoadAdError e;
  e.code = f.code;
  e.message = f.message;
  return e;
}

// An empty ad-unit id never fills: the SDK refuses the request.
AdOutcome OutcomeFor(AdNetwork& network, AdFormat format, const std::string& unit) {
  AdOutcome o = network.Next(format, unit);
  // Only a fill is overridden. NoFill, Empty and Silent outcomes keep their own result even when
  // the unit is empty, and the network has been asked for its next outcome in either case.
  if (unit.empty() && o.result == LoadResult::Fill) {
    o.result = LoadResult::Error;
    o.errorCode = 1;
    o.errorMessage = "Invalid request: the ad-unit id is empty.";
  }
  return o;
}

// Shared by the four static Load methods. Without a live MobileAds it returns without ever calling
// onLoaded, so a caller must not wait for an answer unconditionally.
template <class Ad>
void LoadFullScreen(AdFormat format, const char* call, const std::string& unit,
                    AdLoadCallback<Ad> onLoaded) {
  MobileAds* sdk = MobileAds::Current();
  if (!sdk) return;
  AdNetwork& network = sdk->Network();
  network.Record(call, unit);
  const AdOutcome o = OutcomeFor(network, format, unit);
  // Checked after the journal entry and the outcome, so a load without a callback still counts as
  // a request to the network.
  if (!onLoaded) return;
  switch (o.result) {
    case LoadResult::Fill: {
      // The ad exists from now on but is held only by the queued task. Unless the callback keeps a
      // copy, the ad is destroyed along with that task.
      auto ad = std::make_shared<Ad>(sdk->NetworkHandle(), format, unit, o);
      network.After(o.loadDelay, [cb = std::move(onLoaded), ad] { cb(ad, std::nullopt); });
      break;
    }
    case LoadResult::NoFill:
    case LoadResult::Error:
      network.After(o.loadDelay, [cb = std::move(onLoaded),
                                  e = ToLoadError(network.LoadFailure(o))] { cb(nullptr, e); });
      break;
    // Neither an ad nor an error: callers have to handle both arguments being empty.
    case LoadResult::Empty:
      network.After(o.loadDelay, [cb = std::move(onLoaded)] { cb(nullptr, std::nullopt); });
      break;
    // The callback is dropped without being called, so the caller sees a load that never ends.
    case LoadResult::Silent:
      break;
  }
}

}  // namespace

AdValue AdMobPaidValue(const AdOutcome& o) {
  // Rounds to the nearest micro-unit, where a plain cast would cut a product that lands just below
  // a whole number. A revenue of 0.0125 becomes 12500.
  return {std::llround(o.revenue * 1e6), o.currency, PrecisionOf(o.precision)};
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string unit,
                           AdOutcome outcome)
    : m_network(std::move(network)),
      m_format(format),
      m_unit(std::move(unit)),
      m_outcome(std::move(outcome)) {}

FullScreenAd::~FullScreenAd() {
  Destroy();
}

// An ad is good for one show attempt: ShowAd sets m_shown and nothing resets it, even when the
// show fails.
bool FullScreenAd::CanShowAd() const {
  std::lock_guard lock(m_mutex);
  return !m_shown && !m_destroyed;
}

bool FullScreenAd::IsDestroyed() const {
  std::lock_guard lock(m_mutex);
  return m_destroyed;
}

// May be called repeatedly, and the destructor calls it too. The flag is tested and set under one
// lock, so a single caller goes on to journal and clear.
void FullScreenAd::Destroy() {
  {
    std::lock_guard lock(m_mutex);
    if (m_destroyed) return;
    m_destroyed = true;
  }
  // Outside m_mutex, so neither the journal nor the event clearing runs with the state lock held.
  // If the network is already gone, only the journal entry is skipped.
  if (auto network = m_network.lock())
    network->Record(std::string(AdFormatName(m_format)) + ".Destroy", m_unit);
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdClicked.Clear();
  OnAdFullScreenContentFailed.Clear();
  OnAdPaid.Clear();
  // RaiseReward holds this mutex while the reward callback runs, so a Destroy on another thread
  // waits here until that callback has finished.
  std::lock_guard lock(m_rewardMutex);
  m_onReward = nullptr;
}

void FullScreenAd::RaiseReward(const Reward& reward) {
  std::lock_guard lock(m_rewardMutex);
  // The callback is empty for formats shown without one and after Destroy; the reward is then
  // dropped.
  if (m_onReward) GuardedCall(nullptr, "an SDK callback", [&] { m_onReward(reward); });
}

// Builds one handler per show step and hands them to PlayShow, which drives them from the outcome.
// If the network is gone it returns before m_shown is set, so CanShowAd does not change.
void FullScreenAd::ShowAd(const char* call, std::function<void(const Reward&)> onReward) {
  auto network = m_network.lock();
  if (!network) return;
  network->Record(call, m_unit);
  bool usable;
  {
    // Reading and setting m_shown under the same lock keeps two concurrent shows from both
    // counting as the first.
    std::lock_guard lock(m_mutex);
    usable = !m_shown && !m_destroyed;
    m_shown = true;
  }
  // A copy, so that turning an unusable show into a failure leaves the stored outcome as it was
  // loaded. The failure then travels the same path as a scripted one.
  AdOutcome o = m_outcome;
  if (!usable) {
    o.showFails = true;
    o.showErrorCode = 1;
    o.showErrorMessage = "The ad has already been shown or destroyed.";
  }
  {
    std::lock_guard lock(m_rewardMutex);
    m_onReward = std::move(onReward);
  }
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  // Makes a step that raises an event without arguments. The failed, paid and reward steps carry
  // data and so need their own lambdas.
  auto on = [self](auto member) {
    return [self, member] {
      // shared_ptr has no ->* operator, hence the raw pointer. The local ad keeps the object alive
      // while its handlers run.
      if (auto ad = self.lock()) (ad.get()->*member).Raise();
    };
  };
  ShowSteps steps;
  steps.failed = [self](const AdFailure& f) {
    if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Raise(AdError{f.code, f.message});
  };
  steps.opened = on(&FullScreenAd::OnAdFullScreenContentOpened);
  steps.impression = on(&FullScreenAd::OnAdImpressionRecorded);
  steps.clicked = on(&FullScreenAd::OnAdClicked);
  // The amount is fixed when the show starts; the flag chooses between passing it and passing
  // nullopt, which means paid without a known value.
  steps.paid = [self, value = AdMobPaidValue(o)](bool withValue) {
    if (auto ad = self.lock())
      ad->OnAdPaid.Raise(withValue ? std::optional<AdValue>(value) : std::nullopt);
  };
  steps.reward = [self, reward = Reward{o.rewardType, o.rewardAmount}] {
    if (auto ad = self.lock()) ad->RaiseReward(reward);
  };
  steps.closed = on(&FullScreenAd::OnAdFullScreenContentClosed);
  // The reward step is filled in for every format, so this flag is what tells PlayShow that the
  // show is a rewarded one.
  const bool rewarded =
      m_format == AdFormat::Rewarded || m_format == AdFormat::RewardedInterstitial;
  network->PlayShow(o, rewarded, std::move(steps));
}

void InterstitialAd::Load(const std::string& unit, const AdRequest&,
                          AdLoadCallback<InterstitialAd> onLoaded) {
  LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, "InterstitialAd.Load", unit,
                                 std::move(onLoaded));
}

void InterstitialAd::Show() {
  ShowAd("InterstitialAd.Show", nullptr);
}

void RewardedAd::Load(const std::string& unit, const AdRequest&,
                      AdLoadCallback<RewardedAd> onLoaded) {
  LoadFullScreen<RewardedAd>(AdFormat::Rewarded, "RewardedAd.Load", unit, std::move(onLoaded));
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
  ShowAd("RewardedAd.Show", std::move(onReward));
}

void RewardedInterstitialAd::Load(const std::string& unit, const AdRequest&,
                                  AdLoadCallback<RewardedInterstitialAd> onLoaded) {
  LoadFullScreen<RewardedInterstitialAd>(AdFormat::RewardedInterstitial,
                                         "RewardedInterstitialAd.Load", unit, std::move(onLoaded));
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
  ShowAd("RewardedInterstitialAd.Show", std::move(onReward));
}

void AppOpenAd::Load(const std::string& unit, ScreenOrientation orientation, const AdRequest&,
                     AdLoadCallback<AppOpenAd> onLoaded) {
  // The orientation only changes the journal text; the outcome is chosen by format and unit alone.
  const char* call = orientation == ScreenOrientation::Landscape ? "AppOpenAd.Load landscape"
                                                                 : "AppOpenAd.Load portrait";
  LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, call, unit, std::move(onLoaded));
}

void AppOpenAd::Show() {
  ShowAd("AppOpenAd.Show", nullptr);
}

// ---------------------------------------------------------------- banner view

std::shared_ptr<BannerView> BannerView::Create(std::string unit, AdSize size, AdPosition position) {
  MobileAds* sdk = MobileAds::Current();
  if (!sdk) return nullptr;
  auto view = std::make_shared<BannerView>(sdk->NetworkHandle(), std::move(unit), size, position);
  view->Record("BannerView.Create");
  return view;
}

BannerView::BannerView(std::weak_ptr<AdNetwork> network, std::string unit, AdSize size,
                       AdPosition position)
    : m_network(std::move(network)), m_unit(std::move(unit)), m_size(size), m_position(position) {}

BannerView::~BannerView() {
  Destroy();
}

// Writes the unit, size and position, as in "u 320x50 at bottom". A full-width adaptive banner
// shows its raw numbers, "-1x0".
void BannerView::Record(const char* call) const {
  if (auto network = m_network.lock())
    network->Record(call, m_unit + " " + std::to_string(m_size.Width) + "x" +
                              std::to_string(m_size.Height) + " at " + AdPositionName(m_position));
}

// Destroy relies on this list being complete: an event added to the class has to be added here, or
// its handlers outlive the Destroy.
void BannerView::ClearEvents() {
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
  OnAdClicked.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
  OnAdPaid.Clear();
}

void BannerView::LoadAd(const AdRequest&) {
  auto network = m_network.lock();
  if (!network) return;
  Record("BannerView.LoadAd");
  int generation;
  {
    std::lock_guard lock(m_mutex);
    if (m_destroyed) return;
    // Each load outdates the ones before it. After two quick calls the counter is 2, so the first
    // answer, which carries 1, is dropped when it arrives.
    generation = ++m_generation;
  }
  const AdOutcome o = OutcomeFor(*network, AdFormat::Banner, m_unit);
  std::weak_ptr<BannerView> self = weak_from_this();
  auto current = [self, generation]() -> std::shared_ptr<BannerView> {
    auto view = self.lock();
    if (!view) return nullptr;
    // Declared after view, so the mutex is unlocked before that reference is released. If it is
    // the last one, the destructor's Destroy locks the same mutex.
    std::lock_guard lock(view->m_mutex);
    return view->m_generation == generation && !view->m_destroyed ? view : nullptr;
  };
  switch (o.result) {
    case LoadResult::Fill:
      network->After(o.loadDelay, [current, o, value = AdMobPaidValue(o)] {
        auto view = current();
        if (!view) return;
        {
          // The lock covers only the flag. Handlers run without it and may call IsLoaded, Hide or
          // Destroy, which would deadlock on this non-recursive mutex.
          std::lock_guard lock(view->m_mutex);
          view->m_loaded = true;
        }
        view->OnBannerAdLoaded.Raise();
        view->OnAdImpressionRecorded.Raise();
        if (o.paid != PaidReport::None)
          view->OnAdPaid.Raise(o.paid == PaidReport::Value ? std::optional<AdValue>(value)
                                                           : std::nullopt);
      });
      break;
    case LoadResult::NoFill:
    case LoadResult::Error:
    // The banner has no event for an answer with neither ad nor error, so an empty answer is
    // reported as a failed load.
    case LoadResult::Empty:
      network->After(o.loadDelay, [current, e = ToLoadError(network->LoadFailure(o))] {
        if (auto view = current()) view->OnBannerAdLoadFailed.Raise(e);
      });
      break;
    case LoadResult::Silent:
      break;
  }
}

void BannerView::Show() {
  Record("BannerView.Show");
  std::lock_guard lock(m_mutex);
  // Visibility does not depend on a loaded ad, and a destroyed view stays hidden.
  if (!m_destroyed) m_visible = true;
}

void BannerView::Hide() {
  Record("BannerView.Hide");
  std::lock_guard lock(m_mutex);
  m_visible = false;
}

void BannerView::Destroy() {
  {
    std::lock_guard lock(m_mutex);
    if (m_destroyed) return;
    // Also stops pending loads: their answers check this flag before raising anything.
    m_destroyed = true;
    m_visible = false;
    m_loaded = false;
  }
  Record("BannerView.Destroy");
  ClearEvents();
}

bool BannerView::IsVisible() const {
  std::lock_guard lock(m_mutex);
  return m_visible;
}

bool BannerView::IsLoaded() const {
  std::lock_guard lock(m_mutex);
  return m_loaded;
}

bool BannerView::IsDestroyed() const {
  std::lock_guard lock(m_mutex);
  return m_destroyed;
}

void BannerView::SimulateClick() {
  auto network = m_network.lock();
  if (!network || !IsLoaded()) return;
  std::weak_ptr<BannerView> self = weak_from_this();
  // Queued even with no delay, so the events come through the network's delivery rather than
  // inside this call. The loaded check is not repeated then.
  network->After(0, [self] {
    auto view = self.lock();
    if (!view) return;
    view->OnAdClicked.Raise();
    view->OnAdFullScreenContentOpened.Raise();
    view->OnAdFullScreenContentClosed.Raise();
  });
}
