#pragma once
// The AdMob stand-in's ad objects: the four full-screen formats and the banner view.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_script.h"
#include "platform/ads_sdk/admob_types.h"
#include "platform/ads_sdk/sdk_event.h"

class AdNetwork;

// Callbacks of a loaded ad arrive on the SDK's thread. Destroy (or dropping the last reference)
// ends them: none runs after it returns.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string unit,
               AdOutcome outcome);
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdClicked;
  SdkEvent<const AdError&> OnAdFullScreenContentFailed;
  SdkEvent<const std::optional<AdValue>&> OnAdPaid;

  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const;
  void Destroy();
  bool IsDestroyed() const;
  const std::string& GetAdUnitID() const { return m_unit; }

 protected:
  void ShowAd(const char* call, std::function<void(const Reward&)> onReward);

 private:
  void RaiseReward(const Reward& reward);

  std::weak_ptr<AdNetwork> m_network;
  AdFormat m_format;
  std::string m_unit;
  AdOutcome m_outcome;
  mutable std::mutex m_mutex;
  bool m_shown = false;
  bool m_destroyed = false;
  std::recursive_mutex m_rewardMutex;
  std::function<void(const Reward&)> m_onReward;
};

// The answer to a load, on the SDK's thread: the ad, or the error, or (rarely) neither. Loads and
// shows are main-thread calls, as every call into the engine's world services.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)>;

class InterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unit, const AdRequest& request,
                   AdLoadCallback<InterstitialAd> onLoaded);
  void Show();
};

class RewardedAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unit, const AdRequest& request,
                   AdLoadCallback<RewardedAd> onLoaded);
  void Show(std::function<void(const Reward&)> onReward);
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unit, const AdRequest& request,
                   AdLoadCallback<RewardedInterstitialAd> onLoaded);
  void Show(std::function<void(const Reward&)> onReward);
};

class AppOpenAd : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request,
                   AdLoadCallback<AppOpenAd> onLoaded);
  void Show();
};

// A banner view: visible from its creation until hidden; each LoadAd asks for a new ad.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Null when no World is live.
  static std::shared_ptr<BannerView> Create(std::string unit, AdSize size, AdPosition position);
  BannerView(std::weak_ptr<AdNetwork> network, std::string unit, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<const LoadAdError&> OnBannerAdLoadFailed;
  SdkEvent<> OnAdClicked;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<const std::optional<AdValue>&> OnAdPaid;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool IsVisible() const;
  bool IsLoaded() const;
  bool IsDestroyed() const;
  AdSize GetAdSize() const { return m_size; }
  AdPosition Position() const { return m_position; }
  const std::string& GetAdUnitID() const { return m_unit; }

  // The player taps the loaded banner: clicked, then the full-screen content opens and closes.
  void SimulateClick();

 private:
  void Record(const char* call) const;
  void ClearEvents();

  std::weak_ptr<AdNetwork> m_network;
  std::string m_unit;
  AdSize m_size;
  AdPosition m_position;
  mutable std::mutex m_mutex;
  bool m_visible = true;
  bool m_loaded = false;
  bool m_destroyed = false;
  int m_generation = 0;  // answers to an older LoadAd are dropped
};

// The paid value the SDK reports for an outcome, in micro-units.
AdValue AdMobPaidValue(const AdOutcome& outcome);
