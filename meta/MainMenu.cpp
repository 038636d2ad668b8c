/*
 * Runs the main menu. Start matches the two sound buttons to the listener's volume, hands out the
 * first-run grant and looks up the scene table. The other public methods are handlers that
 * Describe registers by name. Leaving for another scene goes through SceneLoad, which starts the
 * routine that LoadingScene gets from the overlay member. Whether the grant was made is remembered
 * in PlayerPrefs under "NewGame", so it outlasts the scene.
 */
#include "meta/MainMenu.h"

#include "ads/AdsManager.h"
#include "framework/ButtonSound.h"
#include "framework/SceneLoadingOverlay.h"
#include "framework/SetUpError.h"
#include "meta/SaveManager.h"
#include "meta/SceneDataHandler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/math/mathf.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/image.h"

namespace {
const char* const kComponent = "MainMenu";
constexpr int kFirstRunCash = 100;
}  // namespace

void MainMenu::Start() {
  if (GameObject* music = GameObject::FindWithTag("BGM"))
    if (auto* source = music->GetComponent<AudioSource>()) source->mute(false);
  const float volume = AudioListener::volume();
  // Only the exact values 0 and 1 pick a button. A volume in between, such as 0.5, leaves both
  // objects as the scene has them.
  if (volume == 0.f) {
    if (SoundOffButton) SoundOffButton->SetActive(true);
    if (SoundOnButton) SoundOnButton->SetActive(false);
  } else if (volume == 1.f) {
    if (SoundOffButton) SoundOffButton->SetActive(false);
    if (SoundOnButton) SoundOnButton->SetActive(true);
  }
  // The default of 0 makes a missing key count as a first run. GrantFirstRun sets the key to 1, so
  // later starts skip the grant.
  if (PlayerPrefs::GetInt("NewGame", 0) == 0) GrantFirstRun();
  DataHandler = SceneDataHandler::Instance();
}

void MainMenu::GrantFirstRun() {
  SaveManager* cash = SaveManager::Instance();
  if (!cash) {
    // Granting later is better than granting nothing: "NewGame" stays 0 until a cash keeper is
    // here.
    _Vantle::LogSetUpError(kComponent, "Start", "no SaveManager; the first-run grant waits");
    return;
  }
  // The amount goes on top of what is stored: with 50 there already, the total becomes 150.
  // "NewGame" is set only after this, so the early return above leaves the grant open for the next
  // Start.
  cash->AddCash(kFirstRunCash);
  PlayerPrefs::SetInt("CameraSenstivity", 5);
  PlayerPrefs::SetInt("NewGame", 1);
  PlayerPrefs::SetInt("GraphicsSettings", 0);
}

void MainMenu::SceneLoad(std::string scene) {
  StartCoroutine(LoadingScene(std::move(scene)));
}

// Changes the volume only; the sound buttons are matched to it in Start, not here.
void MainMenu::Sound(float value) {
  AudioListener::volume(value);
}

void MainMenu::MoreGames() {
  AppInfo::OpenURL(MoreGamesLink);
}

void MainMenu::RateUs() {
  AppInfo::OpenURL(RateUsLink);
}

void MainMenu::OpenPrivacy() {
  AppInfo::OpenURL(PrivacyPolicyLink);
}

void MainMenu::Exit() {
  AppInfo::Quit();
}

void MainMenu::ShowAds() {
  try {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAds();
  } catch (...) {
    // The menu never fails for an ad.
  }
}

void MainMenu::PressButton() {
  _Vantle::PlayButtonSound(*this, kComponent, ButtonSound.get());
}

// A plain function, not a coroutine: it passes the menu's Loading object, bar and operation to the
// overlay at once and returns the overlay's routine for StartCoroutine to run.
Routine MainMenu::LoadingScene(std::string scene) {
  return loadingOverlay_.Load(std::move(scene), Loading, LoadingSlider, operation);
}

void MainMenu::Describe(TypeInfo<MainMenu>& t) {
  t.field("SoundOnButton", &MainMenu::SoundOnButton)
      .field("SoundOffButton", &MainMenu::SoundOffButton)
      .field("RateUsLink", &MainMenu::RateUsLink)
      .field("MoreGamesLink", &MainMenu::MoreGamesLink)
      .field("PrivacyPolicyLink", &MainMenu::PrivacyPolicyLink)
      .field("ButtonSound", &MainMenu::ButtonSound)
      .field("Loading", &MainMenu::Loading)
      .field("LoadingSlider", &MainMenu::LoadingSlider)
      .method<void(std::string)>("SceneLoad", &MainMenu::SceneLoad)
      .method<void(float)>("Sound", &MainMenu::Sound)
      .method<void()>("MoreGames", &MainMenu::MoreGames)
      .method<void()>("RateUs", &MainMenu::RateUs)
      .method<void()>("OpenPrivacy", &MainMenu::OpenPrivacy)
      .method<void()>("Exit", &MainMenu::Exit)
      .method<void()>("ShowAds", &MainMenu::ShowAds)
      .method<void(std::string)>("Analytics", &MainMenu::Analytics)
      .method<void()>("PressButton", &MainMenu::PressButton);
}

REGISTER_TYPE(MainMenu);
