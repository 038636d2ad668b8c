/*
 * Declares an ads service that is driven by unit id and answers through event groups kept per
 * format. An answered load, or the creation of a view, stores a Unit under its format and id, so
 * two formats can use the same id without clashing. The readiness queries and view states read
 * that record, while results arrive later from the worker thread, which is why m_mutex guards it.
 * Subscribe before loading, because an event raised without a handler is not repeated.
 */
#pragma once
// The MAX SDK stand-in: start-up, full-screen units (interstitial, rewarded, app-open) and ad
// views (banner, medium rectangle). Every callback arrives on a thread of its own. Until its
// start-up has completed, the SDK answers no load.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/sdk_event.h"
#include "platform/core/world.h"

struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  // Copied from the load's outcome, so the loaded, displayed and paid events of one ad carry the
  // same figure.
  double Revenue = 0;
  std::string RevenuePrecision;
};

struct MaxErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MaxReward {
  std::string Label;
  int Amount = 0;
};

// InitializeSdk raises a default-built value, so handlers see success.
struct MaxSdkConfiguration {
  bool IsSuccessfullyInitialized = true;
};

enum class MaxAdViewPosition {
  TopCenter,
  TopLeft,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomCenter,
  BottomLeft,
  BottomRight
};

using MaxInfoEvent = SdkEvent<const std::string&, const MaxAdInfo&>;
using MaxErrorEvent = SdkEvent<const std::string&, const MaxErrorInfo&>;

// The arguments are references that hold only while the handler runs; one that defers its work
// must copy them, as HandToMainThread does.
struct MaxFullScreenEvents {
  MaxInfoEvent OnAdLoadedEvent;
  MaxErrorEvent OnAdLoadFailedEvent;
  MaxInfoEvent OnAdDisplayedEvent;
  SdkEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  MaxInfoEvent OnAdHiddenEvent;
  MaxInfoEvent OnAdClickedEvent;
  MaxInfoEvent OnAdRevenuePaidEvent;
  SdkEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
};

struct MaxAdViewEvents {
  MaxInfoEvent OnAdLoadedEvent;
  MaxErrorEvent OnAdLoadFailedEvent;
  MaxInfoEvent OnAdClickedEvent;
  MaxInfoEvent OnAdRevenuePaidEvent;
  MaxInfoEvent OnAdExpandedEvent;
  MaxInfoEvent OnAdCollapsedEvent;
};

class MaxSdk : public WorldServiceOf<MaxSdk> {
 public:
  explicit MaxSdk(World& world);
  ~MaxSdk() override;

  void SetSdkKey(const std::string& key);
  void InitializeSdk();
  bool IsInitialized() const;
  // Raised once, on the worker thread, when IsInitialized already gives true.
  SdkEvent<const MaxSdkConfiguration&> OnSdkInitializedEvent;

  MaxFullScreenEvents Interstitial;
  MaxFullScreenEvents Rewarded;  // the one format that raises OnAdReceivedRewardEvent
  MaxFullScreenEvents AppOpen;
  MaxAdViewEvents Banner;
  MaxAdViewEvents MRec;

  void LoadInterstitial(const std::string& unit);
  bool IsInterstitialReady(const std::string& unit) const;
  void ShowInterstitial(const std::string& unit, const std::string& placement = {},
                        const std::string& customData = {});
  void LoadRewardedAd(const std::string& unit);
  bool IsRewardedAdReady(const std::string& unit) const;
  void ShowRewardedAd(const std::string& unit, const std::string& placement = {},
                      const std::string& customData = {});
  void LoadAppOpenAd(const std::string& unit);
  bool IsAppOpenAdReady(const std::string& unit) const;
  void ShowAppOpenAd(const std::string& unit, const std::string& placement = {},
                     const std::string& customData = {});

  // A created ad view loads at once and is shown until hidden.
  void CreateBanner(const std::string& unit, MaxAdViewPosition position);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  // Call it after the view is created: creation sets the width back to 0.
  void SetBannerWidth(const std::string& unit, float width);
  void StopBannerAutoRefresh(const std::string& unit);
  void CreateMRec(const std::string& unit, MaxAdViewPosition position);
  void ShowMRec(const std::string& unit);
  void HideMRec(const std::string& unit);
  void DestroyMRec(const std::string& unit);
  void StopMRecAutoRefresh(const std::string& unit);
  void ShowMediationDebugger();

  // ---- Simulation
  AdNetwork& Network() { return *m_network; }
  // In seconds, and read when InitializeSdk is called, so a later change has no effect.
  double initializeDelay = 0.1;
  // An ad view's state, for tests: created, visible, width (0: the SDK's default).
  struct ViewState {
    bool created = false;
    bool visible = false;
    float width = 0;
  };
  ViewState BannerState(const std::string& unit) const;
  ViewState MRecState(const std::string& unit) const;

 private:
  // One record per format and unit id. Full-screen formats use ready and outcome, ad views use
  // view, and both use generation.
  struct Unit {
    bool ready = false;
    // Drawn when the ad is loaded and kept, so that the show plays what was loaded.
    AdOutcome outcome;
    // Goes up with each answered load, each create and each destroy. A delayed fill carries the
    // number it started with and is dropped if the record has moved on.
    int generation = 0;
    ViewState view;
  };
  void LoadFullScreen(AdFormat format, const char* call, const std::string& unit);
  bool Ready(AdFormat format, const std::string& unit) const;
  void ShowFullScreen(AdFormat format, const char* call, const std::string& unit);
  void CreateView(AdFormat format, const char* call, const std::string& unit);
  void SetVisible(AdFormat format, const char* call, const std::string& unit, bool visible);
  void DestroyView(AdFormat format, const char* call, const std::string& unit);
  MaxFullScreenEvents& FullScreenEvents(AdFormat format);
  MaxAdViewEvents& ViewEvents(AdFormat format);
  MaxAdInfo InfoFor(AdFormat format, const std::string& unit, const AdOutcome& outcome) const;
  bool AnswersLoads() const;

  std::shared_ptr<AdNetwork> m_network;
  // Not held while an event is raised; mutable so that the const queries can lock it.
  mutable std::mutex m_mutex;
  bool m_initialized = false;
  // Stays true after start-up, which keeps a second InitializeSdk from starting again.
  bool m_initializing = false;
  std::map<std::pair<AdFormat, std::string>, Unit> m_units;
};
