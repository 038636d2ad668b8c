#pragma once
// The game's one door into advertising: entries, start-up sequence, mediation and reload cycle.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class GoogleAdsManager;
class InHouseAdsController;
class InHouseManager;
class LevelPlayAdsManager;
class MaxAdsManager;
struct FetchTask;

class AdsManager : public Behaviour {
 public:
  enum class BannerType { SmallBanner = 0, LargeBanner = 1, None = 2 };
  enum class BannerPosition { Top = 0, Bottom = 1 };
  enum class BannerBehavior { HideBanner = 0, DestroyBanner = 1 };
  enum class NativeBehavior { HideNative = 0, DestroyNative = 1 };
  enum class Ram { None = 0, RAM_1024 = 1, RAM_2048 = 2, RAM_3072 = 3 };

  // The geo-IP answer: only the country code is read.
  struct IpApiData {
    std::string country;
    // Nothing when the text is not a JSON object.
    static std::optional<IpApiData> CreateFromJSON(std::string_view text);
  };

  BannerType Banner = BannerType::None;
  BannerPosition Position = BannerPosition::Top;
  BannerBehavior BannerBehaviourOnHide = BannerBehavior::DestroyBanner;
  NativeBehavior NativeBehaviourOnHide = NativeBehavior::DestroyNative;
  Ram Memory = Ram::RAM_1024;
  // The running reload cycle.
  Coroutine co;
  Ref<GoogleAdsManager> googleAdsManager;
  Ref<MaxAdsManager> maxAdsManager;
  Ref<LevelPlayAdsManager> levelPlayAdsManager;
  int deviceMem = 0;
  int deviceMemNeeded = 0;
  // Set while the last applied ad-id record switches ads off for this version.
  bool Disable = false;
  // Network order strings, one letter per network; unset until the remote configuration answers.
  std::optional<std::string> interstitial_value;
  std::optional<std::string> rewarded_value;
  bool isRefreshBanner = false;
  float bannerRefreshTime = 45;
  float timeLeft = 0;
  Coroutine refreshCoroutine;

  static AdsManager* Instance();
  void Awake() override;
  void Start() override;

  // ---- Entries
  void Init();
  virtual void ShowAds();
  virtual void ShowRewardedAds();
  void ShowRewardedAds(std::function<void()> rewardedAction);
  void ShowBanner();
  void ShowNativeAd();
  void ShowAppOpenAd();
  void RemoveAds();
  void RemoveCrossPromo();
  bool NoAdsPurchased() const;
  bool NoCPPurchased() const;
  bool HaveMemory() const;
  void GetRam();
  void LoadInterstitialAds();
  void LoadRewardedAds();
  void ClearMemory();
  void RateUs();
  void MoreGames();
  void OpenPrivacyPolicy();
  Routine SetCountry();
  static bool IsAdBannedCountry(std::string_view country);

  // ---- Full-screen mediation
  void CheckRemoteConfigValues();
  void FetchComplete(const FetchTask& fetchTask);
  Routine SetDefualtVlaue();
  Routine CheckNullValue();
  void InterstitialAds();
  void ShowAds_RemoteConfig();
  void ShowAdmobAd();
  void ShowIronsourceAd();
  void ShowMaxAd();
  void RewardedAds(std::function<void()> rewardedAction);
  void Rewarded_RemoteConfig(const std::function<void()>& rewardedAction);
  void R_ShowAdmobAd(std::function<void()> rewardedAction);
  void R_ShowIronsourceAd(std::function<void()> rewardedAction);
  void R_ShowMaxAd(std::function<void()> rewardedAction);
  void WatchCompleteAdPopUp();
  // Restarts the reload cycle and sets the time scale back to 1.
  virtual void LoadAd();
  Routine LoadingAds();
  Routine RefreshBanner();
  void BannerRefresh();

  // Device memory each tier asks for, in MB; other values keep the current requirement.
  static std::optional<int> RequiredMemory(Ram tier);

  static void Describe(TypeInfo<AdsManager>& t);

 private:
  Routine StartUp();
  void BannerAds();
  void NativeBannerAds();
  void AppOpenAds();
  void Remove(std::string_view key);
  // Runs an entry's body; whatever it throws is logged and the caller goes on.
  void Guarded(std::string_view entry, const std::function<void()>& body);
  // The entries other than the rewarded one stop here for Disable or both removal flags.
  bool EntryClosed() const;
  // The rewarded show's outcome, whoever reports it.
  std::function<void(bool)> RewardResult(std::function<void()> rewardedAction);

  // The collaborators; each throws a null-reference failure naming what is missing.
  GoogleAdsManager& Google() const;
  MaxAdsManager& Max() const;
  LevelPlayAdsManager& LevelPlay() const;
  static InHouseManager& Placement(Ref<InHouseManager> InHouseAdsController::*placement);
  static InHouseManager& InHouseAd();
  static void LogEvent(std::string_view name);

  // MAX starts with the first Init only; the consent dialog calls Init again.
  bool m_maxStarted = false;

  static Ref<AdsManager> _Instance;
};

template <>
struct EnumNames<AdsManager::BannerType> {
  using E = AdsManager::BannerType;
  static constexpr std::pair<E, const char*> values[] = {
      {E::SmallBanner, "SmallBanner"}, {E::LargeBanner, "LargeBanner"}, {E::None, "None"}};
};

template <>
struct EnumNames<AdsManager::BannerPosition> {
  using E = AdsManager::BannerPosition;
  static constexpr std::pair<E, const char*> values[] = {{E::Top, "Top"}, {E::Bottom, "Bottom"}};
};

template <>
struct EnumNames<AdsManager::BannerBehavior> {
  using E = AdsManager::BannerBehavior;
  static constexpr std::pair<E, const char*> values[] = {{E::HideBanner, "HideBanner"},
                                                         {E::DestroyBanner, "DestroyBanner"}};
};

template <>
struct EnumNames<AdsManager::NativeBehavior> {
  using E = AdsManager::NativeBehavior;
  static constexpr std::pair<E, const char*> values[] = {{E::HideNative, "HideNative"},
                                                         {E::DestroyNative, "DestroyNative"}};
};

template <>
struct EnumNames<AdsManager::Ram> {
  using E = AdsManager::Ram;
  static constexpr std::pair<E, const char*> values[] = {{E::None, "None"},
                                                         {E::RAM_1024, "RAM_1024"},
                                                         {E::RAM_2048, "RAM_2048"},
                                                         {E::RAM_3072, "RAM_3072"}};
};
