/*
 * Runs the ad start-up sequence and decides, for each request, whether a network ad, an in-house
 * ad or nothing is shown. The choice rests on the Disable flag and on two saved purchases,
 * "RemoveAds" and "RemoveCP". Without RemoveAds the networks are used, with it alone the in-house
 * placements take over, and with both the entries other than rewarded ads are closed. StartUp
 * fills the adapter references that Google, Max and LevelPlay hand out, so code using those before
 * it has run gets a NullReferenceError.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "ads/AdsAddresses.h"
#include "ads/AdsConfigLoader.h"
#include "ads/AppTracking.h"
#include "ads/GoogleAdsManager.h"
#include "ads/LevelPlayAdsManager.h"
#include "ads/MaxAdsManager.h"
#include "framework/SingletonAccess.h"
#include "platform/android/store_link.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/device/app_info.h"
#include "platform/device/memory.h"
#include "platform/device/screen.h"
#include "platform/device/system_info.h"
#include "platform/http/http_request.h"
#include "platform/persistence/preferences.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"
#include "services/ScrollViewAdsController.h"
#include "services/TeskAnalytics.h"

Ref<AdsManager> AdsManager::_Instance;

namespace {

// Turns a null pointer into an exception that names what is missing, so callers can use the result
// as a reference without a test.
template <class T>
T& Need(T* collaborator, const char* name) {
  if (!collaborator) throw NullReferenceError(std::string(name) + " is missing");
  return *collaborator;
}

}  // namespace

AdsManager* AdsManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void AdsManager::Awake() {
  ClaimInstance(_Instance, this);
  CheckRemoteConfigValues();
}

void AdsManager::Start() {
  StartCoroutine(StartUp());
}

// Every wait counts game time, so the sequence stretches with the time scale.
Routine AdsManager::StartUp() {
  // From the start of this routine, the first app-open ad is asked for after 8 seconds of game
  // time, the banner after 10 and the rewarded load after 14.
  Screen::sleepTimeout(Screen::NeverSleep);
  DontDestroyOnLoad(&gameObject());
  GetRam();
  // The value is saved between runs, so it is reset here. Until it becomes 1, after 5 seconds,
  // AppOpenAds shows no network ad.
  PlayerPrefs::SetInt("EnableAds", 0);
  googleAdsManager = GoogleAdsManager::Instance();
  maxAdsManager = MaxAdsManager::Instance();
  levelPlayAdsManager = LevelPlayAdsManager::_Instance;
  co_await Seconds(1.5);

  Need(AppTracking::_Instance.get(), "AppTracking").ShowTracking();
  Init();
  co_await Seconds(0.5);

  Google().LoadAppOpenAd();
  co_await Seconds(3);

  LoadInterstitialAds();
  PlayerPrefs::SetInt("EnableAds", 1);
  co_await Seconds(3);

  ShowAppOpenAd();
  co_await Seconds(2);

  ShowBanner();
  co_await Seconds(4);

  LoadRewardedAds();
}

void AdsManager::Init() {
  Need(GoogleAdsManager::Instance(), "GoogleAdsManager").Init(true);
  LevelPlayAdsManager& levelPlay =
      Need(LevelPlayAdsManager::_Instance.get(), "LevelPlayAdsManager");
  levelPlay.Init();
  // A MAX adapter that is not there yet is started by a later Init.
  if (!m_maxStarted) {
    if (MaxAdsManager* max = MaxAdsManager::Instance()) {
      max->Init();
      m_maxStarted = true;
    }
  }
  Debug::Log("ormel => Ads Init");
}

// ---- Entries

bool AdsManager::EntryClosed() const {
  // Both purchases are needed to close an entry; with one of them there is still a kind of ad to
  // show.
  return Disable || (NoAdsPurchased() && NoCPPurchased());
}

void AdsManager::Guarded(std::string_view entry, const std::function<void()>& body) {
  GuardedCall(CallSite(this), entry, body);
}

void AdsManager::ShowAds() {
  if (EntryClosed()) return;
  Guarded("ShowAds", [&] { InterstitialAds(); });
}

void AdsManager::ShowRewardedAds() {
  // The purchases are not consulted here, so rewarded ads stay open to a player who bought both
  // removals.
  if (Disable) return;
  Guarded("ShowRewardedAds", [&] { RewardedAds(nullptr); });
}

void AdsManager::ShowRewardedAds(std::function<void()> rewardedAction) {
  if (Disable) return;
  Guarded("ShowRewardedAds", [&] {
    // The action is captured by copy, so the callback still works if it runs after this call has
    // returned. An empty action is simply not called.
    RewardedAds([rewardedAction] {
      if (rewardedAction) rewardedAction();
    });
  });
}

void AdsManager::ShowBanner() {
  if (EntryClosed()) return;
  Guarded("ShowBanner", [&] {
    BannerAds();
    if (isRefreshBanner) {
      // The earlier refresh is stopped first, or each call would leave one more routine running.
      if (refreshCoroutine) StopCoroutine(refreshCoroutine);
      refreshCoroutine = StartCoroutine(RefreshBanner());
    }
  });
}

void AdsManager::ShowNativeAd() {
  if (EntryClosed()) return;
  Guarded("ShowNativeAd", [&] { NativeBannerAds(); });
}

void AdsManager::ShowAppOpenAd() {
  if (EntryClosed()) return;
  Guarded("ShowAppOpenAd", [&] { AppOpenAds(); });
}

void AdsManager::BannerAds() {
  if (!NoAdsPurchased()) {
    // A network banner is asked for with any type but None. The in-house branch knows just the
    // small and large types and shows nothing for others.
    if (Banner != BannerType::None) Google().ShowBanner();
  } else if (!NoCPPurchased()) {
    if (Banner == BannerType::SmallBanner) Placement(&InHouseAdsController::BannerInHouse).ShowAd();
    if (Banner == BannerType::LargeBanner)
      Placement(&InHouseAdsController::LargeBannerInHouse).ShowAd();
  }
}

void AdsManager::NativeBannerAds() {
  if (!NoAdsPurchased()) {
    Google().ShowNativeBanner();
  } else if (!NoCPPurchased()) {
    Placement(&InHouseAdsController::NativeInHouse).ShowAd();
  }
}

void AdsManager::AppOpenAds() {
  // Buyers of RemoveAds skip the networks altogether, and the EnableAds wait with them.
  if (NoAdsPurchased()) {
    if (!NoCPPurchased()) Placement(&InHouseAdsController::AppOpen).ShowAd();
    return;
  }
  if (PlayerPrefs::GetInt("EnableAds") != 1) return;
  // Hidden before the networks are tried, so an in-house ad left open does not stay up with a
  // network one.
  Placement(&InHouseAdsController::AppOpen).HideInhouseAd();
  GoogleAdsManager& google = Google();
  // The order is Google, then the high MAX ad, then in-house. The first one available ends the
  // search.
  if (google.IsAppOpenAdAvailable()) {
    google.ShowAppOpenAd();
    return;
  }
  MaxAdsManager& max = Max();
  if (max.IsHighAppOpenAdAvailable()) {
    max.ShowHighAppOpenAd();
    return;
  }
  if (!google.NativeStatus() && !max.NativeStatus())
    Placement(&InHouseAdsController::AppOpen).ShowAd();
  // Reached when neither network had an ad, whether or not the in-house placement was shown.
  google.CanShowAppOpen = true;
  LogEvent("AppOpen_Failed");
}

void AdsManager::RemoveAds() {
  Remove("RemoveAds");
}

void AdsManager::RemoveCrossPromo() {
  Remove("RemoveCP");
}

void AdsManager::Remove(std::string_view key) {
  // Saved before the clean-up, so the purchase is kept even if a missing adapter throws below, and
  // the delayed ShowBanner already sees it.
  PlayerPrefs::SetInt(key, 1);
  GoogleAdsManager& google = Google();
  google.DestroyBanner();
  google.DestroyNativeBanner();
  MaxAdsManager& max = Max();
  max.DestroyBanner();
  max.DestroyNativeBanner();
  LevelPlay().HideBanner();
  for (InHouseManager* placement : FindObjectsOfType<InHouseManager>()) {
    placement->HideInhouseAd();
    // Placements with a scroll view are destroyed for good. The others are just hidden, so the
    // in-house ones can be shown again after RemoveAds alone.
    if (placement->GetComponent<ScrollViewAdsController>()) Destroy(placement->gameObject());
  }
  // The method is given by name, as registered in Describe. After RemoveAds alone this brings up
  // an in-house banner; once both are bought, EntryClosed stops it.
  Invoke("ShowBanner", 1.f);
}

bool AdsManager::NoAdsPurchased() const {
  return PlayerPrefs::GetInt("RemoveAds") != 0;
}

bool AdsManager::NoCPPurchased() const {
  return PlayerPrefs::GetInt("RemoveCP") != 0;
}

bool AdsManager::HaveMemory() const {
  return deviceMem >= deviceMemNeeded;
}

std::optional<int> AdsManager::RequiredMemory(Ram tier) {
  // The limits lie above the number in the tier's name: a device reporting 2048 does not meet the
  // 2500 of RAM_2048, so HaveMemory is false. None asks for 0.
  switch (tier) {
    case Ram::None:
      return 0;
    case Ram::RAM_1024:
      return 1500;
    case Ram::RAM_2048:
      return 2500;
    case Ram::RAM_3072:
      return 3500;
  }
  return std::nullopt;
}

void AdsManager::GetRam() {
  deviceMem = SystemInfo::systemMemorySize();
  // A tier outside the named ones gives no value, and the limit then stays as it was.
  if (std::optional<int> needed = RequiredMemory(Memory)) deviceMemNeeded = *needed;
}

void AdsManager::LoadInterstitialAds() {
  // Looked up afresh rather than through Max, so this does not depend on StartUp having filled the
  // references.
  Need(MaxAdsManager::Instance(), "MaxAdsManager").LoadInterstitial();
  Need(LevelPlayAdsManager::_Instance.get(), "LevelPlayAdsManager").LoadInterstitial();
  Debug::Log("ormel => LoadInterstitialAds");
}

void AdsManager::LoadRewardedAds() {
  Need(MaxAdsManager::Instance(), "MaxAdsManager").LoadRewardedAd();
  Need(LevelPlayAdsManager::_Instance.get(), "LevelPlayAdsManager").LoadRewarded();
  Debug::Log("ormel => LoadRewardedAds");
}

void AdsManager::ClearMemory() {
  // Before a scope operator C++ looks up just types and namespaces, so this is not the field
  // called Memory.
  Memory::ClearMemory();
}

// ---- Small services

void AdsManager::RateUs() {
  AdsConfigLoader& loader = Need(AdsConfigLoader::Instance(), "AdsConfigLoader");
  // The package name is not among the downloaded ids, so it comes from the text asset or the
  // stored data.
  const std::string& id = Need(loader.adsConfigAndroid.get(), "adsConfigAndroid").PackageName;
  std::optional<std::string> link = StoreLink::AppDetails(id);
  if (!link) {
    Debug::LogError("ormel => not a package name: " + id);
    return;
  }
  AppInfo::OpenURL(*link);
}

void AdsManager::MoreGames() {
  RateUs();
}

void AdsManager::OpenPrivacyPolicy() {
  const std::string address = AdsAddresses::privacyPolicy();
  if (!address.empty()) AppInfo::OpenURL(address);
}

std::optional<AdsManager::IpApiData> AdsManager::IpApiData::CreateFromJSON(std::string_view text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // Text that is not JSON parses to a discarded value, which is no object either, so one test
  // covers both. A missing or non-text country still returns data, with the field left at its
  // initial value.
  if (!json.is_object()) return std::nullopt;
  IpApiData data;
  auto country = json.find("country");
  if (country != json.end() && country->is_string()) data.country = country->get<std::string>();
  return data;
}

Routine AdsManager::SetCountry() {
  // Real time, unlike the waits in StartUp, so the time scale does not stretch it.
  co_await RealSeconds(1);
  HttpResult result = co_await HttpRequest::Get(AdsAddresses::geoIp());
  if (!result.ok()) {
    Debug::LogError("Failed to get country data");
    co_return;
  }
  // The answer is read and dropped: nothing uses the country yet.
  (void)IpApiData::CreateFromJSON(result.body);
}

bool AdsManager::IsAdBannedCountry(std::string_view country) {
  std::string lower(country);
  // Lower-casing makes "RU" match "ru". The unsigned parameter is needed because tolower is
  // undefined for negative characters. Two-letter codes match, full country names do not.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view banned[] = {"ru", "cu", "ir", "kp", "sd", "sy", "ua"};
  return std::find(std::begin(banned), std::end(banned), lower) != std::end(banned);
}

// ---- Collaborators

GoogleAdsManager& AdsManager::Google() const {
  return Need(googleAdsManager.get(), "GoogleAdsManager");
}

MaxAdsManager& AdsManager::Max() const {
  return Need(maxAdsManager.get(), "MaxAdsManager");
}

LevelPlayAdsManager& AdsManager::LevelPlay() const {
  return Need(levelPlayAdsManager.get(), "LevelPlayAdsManager");
}

// The member pointer picks the placement, so callers can write &InHouseAdsController::AppOpen. The
// holder and the placement are checked separately, and the error tells which one is missing.
InHouseManager& AdsManager::Placement(Ref<InHouseManager> InHouseAdsController::*placement) {
  InHouseAdsController& holder = Need(InHouseAdsController::Instance(), "InHouseAdsController");
  return Need((holder.*placement).get(), "An in-house placement");
}

void AdsManager::LogEvent(std::string_view name) {
  Need(TeskAnalytics::Instance(), "TeskAnalytics").LogEvent(name);
}

void AdsManager::Describe(TypeInfo<AdsManager>& t) {
  // The void() signature given with each method also picks the ShowRewardedAds overload without a
  // callback.
  t.field("Banner", &AdsManager::Banner)
      .field("Position", &AdsManager::Position)
      .field("BannerBehaviourOnHide", &AdsManager::BannerBehaviourOnHide)
      .field("NativeBehaviourOnHide", &AdsManager::NativeBehaviourOnHide)
      .field("Memory", &AdsManager::Memory)
      .field("isRefreshBanner", &AdsManager::isRefreshBanner)
      .field("bannerRefreshTime", &AdsManager::bannerRefreshTime)
      .method<void()>("Init", &AdsManager::Init)
      .method<void()>("ShowAds", &AdsManager::ShowAds)
      .method<void()>("ShowRewardedAds", &AdsManager::ShowRewardedAds)
      .method<void()>("ShowBanner", &AdsManager::ShowBanner)
      .method<void()>("ShowNativeAd", &AdsManager::ShowNativeAd)
      .method<void()>("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
      .method<void()>("LoadAd", &AdsManager::LoadAd)
      .method<void()>("RemoveAds", &AdsManager::RemoveAds)
      .method<void()>("RemoveCrossPromo", &AdsManager::RemoveCrossPromo)
      .method<void()>("RateUs", &AdsManager::RateUs)
      .method<void()>("MoreGames", &AdsManager::MoreGames)
      .method<void()>("OpenPrivacyPolicy", &AdsManager::OpenPrivacyPolicy);
}
REGISTER_TYPE(AdsManager);
