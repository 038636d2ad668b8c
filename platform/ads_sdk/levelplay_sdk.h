/*
 * Declares a LevelPlay-style interface in which loads and shows return nothing and report through
 * grouped events, one group per ad format. Callers subscribe, load, wait for the ready event or
 * poll the readiness query, then show. Behind the public calls, each format has a single slot that
 * ties an answer to the load that asked for it.
 */
#pragma once
// The LevelPlay SDK stand-in: start-up, banner, interstitial and rewarded video. Its dispatcher
// raises every callback on the main thread.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/world.h"

struct LevelPlayAdInfo {
  std::string adUnit;  // "banner", "interstitial", "rewarded_video"
  std::string adNetwork;
  std::string instanceName;
  // Given in whole currency units, unlike the micro-units of AdMob's paid value.
  double revenue = 0;
  std::string precision;
};

struct LevelPlayError {
  int code = 0;
  std::string description;
  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
};

// Passed with the rewarded click and reward events. The reward name and amount come from the
// outcome that was loaded, not from the caller.
struct LevelPlayPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

// A paid impression; the revenue is absent when the network did not report one.
struct LevelPlayImpressionData {
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
  // Load and Show both fill this in from the outcome; an impression without a value is signalled
  // by a null data pointer instead.
  std::optional<double> revenue;
  std::string precision;
};

struct LevelPlayBannerSize {
  std::string Description;
  int Width = 0;
  int Height = 0;
  bool Adaptive = false;
  static LevelPlayBannerSize BANNER() { return {"BANNER", 320, 50, false}; }
  // Carries no dimensions of its own, so it is journaled as 0x0.
  static LevelPlayBannerSize SMART() { return {"SMART", 0, 0, false}; }
  static LevelPlayBannerSize Custom(int width, int height) {
    return {"CUSTOM", width, height, false};
  }
  // Changes only the flag and leaves the dimensions alone. The factories start with it off, so
  // call this before passing the size to LoadBanner.
  void SetAdaptive(bool adaptive) { Adaptive = adaptive; }
};

enum class LevelPlayBannerPosition { TOP, BOTTOM };

struct LevelPlayBannerEvents {
  SdkEvent<const LevelPlayAdInfo&> OnAdLoadedEvent;
  SdkEvent<const LevelPlayError&> OnAdLoadFailedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdClickedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdScreenPresentedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdScreenDismissedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdLeftApplicationEvent;
};

struct LevelPlayInterstitialEvents {
  SdkEvent<const LevelPlayAdInfo&> OnAdReadyEvent;
  SdkEvent<const LevelPlayError&> OnAdLoadFailedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdOpenedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdClickedEvent;
  // Raised at the impression step of a show, separately from the opened event.
  SdkEvent<const LevelPlayAdInfo&> OnAdShowSucceededEvent;
  SdkEvent<const LevelPlayError&, const LevelPlayAdInfo&> OnAdShowFailedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdClosedEvent;
};

struct LevelPlayRewardedVideoEvents {
  SdkEvent<const LevelPlayAdInfo&> OnAdReadyEvent;
  SdkEvent<const LevelPlayError&> OnAdLoadFailedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdOpenedEvent;
  SdkEvent<const LevelPlayAdInfo&> OnAdClosedEvent;
  SdkEvent<const LevelPlayError&, const LevelPlayAdInfo&> OnAdShowFailedEvent;
  // The placement comes before the ad info here and in the click event, while the interstitial
  // click carries the ad info alone.
  SdkEvent<const LevelPlayPlacement&, const LevelPlayAdInfo&> OnAdRewardedEvent;
  SdkEvent<const LevelPlayPlacement&, const LevelPlayAdInfo&> OnAdClickedEvent;
};

// Works by format, not by ad object: a second load of the same format replaces the first, and
// there is no handle to tell them apart. Queued answers point back at this service, so the
// destructor shuts the network down before the members go.
class LevelPlaySdk : public WorldServiceOf<LevelPlaySdk> {
 public:
  explicit LevelPlaySdk(World& world);
  ~LevelPlaySdk() override;

  void SetMetaData(const std::string& key, const std::string& value);
  void ValidateIntegration();
  // An empty app key never completes the start-up, and every load then fails.
  void Init(const std::string& appKey);
  void SetPauseGame(bool pause);
  void LaunchTestSuite();

  SdkEvent<> OnSdkInitializationCompletedEvent;
  // Null data: the impression came without its data.
  SdkEvent<const LevelPlayImpressionData*> OnImpressionDataReadyEvent;
  LevelPlayBannerEvents BannerEvents;
  LevelPlayInterstitialEvents InterstitialEvents;
  LevelPlayRewardedVideoEvents RewardedVideoEvents;

  void LoadBanner(const LevelPlayBannerSize& size, LevelPlayBannerPosition position);
  void DestroyBanner();
  bool IsInterstitialReady() const;
  void LoadInterstitial();
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const;
  void LoadRewardedVideo();
  void ShowRewardedVideo();

  // ---- Simulation
  AdNetwork& Network() { return *m_network; }
  // Read when Init is called, so a change made afterwards does not affect a start-up already under
  // way.
  double initializeDelay = 0.1;
  // A snapshot for inspection: Banner returns a copy taken under the lock, which does not follow
  // later changes.
  struct BannerState {
    bool loaded = false;  // a banner is up
    // Set by LoadBanner before any answer and emptied by DestroyBanner, so it can hold a size
    // while loaded is still false.
    std::optional<LevelPlayBannerSize> requested;
  };
  BannerState Banner() const;

 private:
  // The state of one format between its load and its show.
  struct Slot {
    bool ready = false;
    // Chosen at load time and replayed by Show, so revenue and reward match the ad that was
    // loaded. It is used only while ready is true.
    AdOutcome outcome;
    // Only ever raised, by each load and by DestroyBanner; an answer carrying an older number is
    // dropped.
    int generation = 0;
  };
  // Under m_mutex.
  Slot& SlotFor(AdFormat format);
  // `call` null: the caller journaled the call already.
  void Load(AdFormat format, const char* call);
  void Show(AdFormat format, const char* call);
  // Locks m_mutex, so unlike SlotFor it has to be called without the lock.
  bool KeyMissing() const;
  LevelPlayAdInfo InfoFor(AdFormat format, const AdOutcome& outcome) const;

  std::shared_ptr<AdNetwork> m_network;
  // Guards the app key, the three slots and the banner state. It is not recursive, so events must
  // be raised after it is released, as handlers may call back into the service.
  mutable std::mutex m_mutex;
  bool m_initCalled = false;
  std::string m_appKey;
  Slot m_interstitial;
  Slot m_rewarded;
  Slot m_banner;
  BannerState m_bannerState;
};
