/*
 * Runs the level screen from stored progress to scene change. Start opens the buttons up to the
 * stored level, and a press then stores the chosen level and starts a loading coroutine. Both ways
 * out of the screen go through SceneLoad, which leaves the progress display and the async
 * operation to the loading overlay.
 */
#include "meta/LevelSelection.h"

#include <string>

#include "framework/ButtonSound.h"
#include "framework/SceneLoadingOverlay.h"
#include "framework/SetUpError.h"
#include "meta/SceneDataHandler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/math/mathf.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
const char* const kComponent = "LevelSelection";
}  // namespace

void LevelSelection::Start() {
  PlayerPrefs::SetInt("TotalLevels", static_cast<int>(levels.size()));
  // The stored number is the highest open index, not a count: 2 with five buttons opens 0, 1 and
  // 2. A negative value opens none in the loop, which the separate call for level 0 makes up for.
  UnlockedLevelNumber = PlayerPrefs::GetInt("UnlockLevel", 0);
  // Past the last button every button is open and nothing more.
  for (int i = 0; i <= UnlockedLevelNumber && i < static_cast<int>(levels.size()); ++i)
    Unlock(static_cast<std::size_t>(i));
  if (!levels.empty()) Unlock(0);  // the first level is always playable
  DataHandler = SceneDataHandler::Instance();
}

// The caller guarantees that index is in range; an unset button is logged and skipped, so the
// others still open.
void LevelSelection::Unlock(std::size_t index) {
  Button* button = levels[index].get();
  if (!button) {
    _Vantle::LogSetUpError(kComponent, "Start",
                           "level button " + std::to_string(index) + " is not set");
    return;
  }
  // Set before the child check, so a button without its two pictures can still be played.
  button->interactable = true;
  Transform& t = button->transform();
  if (t.childCount() < 2) {
    _Vantle::LogSetUpError(
        kComponent, "Start",
        "level button " + std::to_string(index) + " has fewer than two children");
    return;
  }
  t.GetChild(0)->gameObject().SetActive(true);
  t.GetChild(1)->gameObject().SetActive(false);
}

// All buttons are disabled first, so a second press cannot start another load while this one runs.
void LevelSelection::PlayLevel(int levelnumber) {
  for (const Ref<Button>& button : levels)
    if (button) button->interactable = false;
  if (Fader) Fader->SetActive(true);
  PressButton();
  // Stored before the load starts, so the value is in place by the time the next scene runs.
  PlayerPrefs::SetInt("Level", levelnumber);
  if (Loading) Loading->SetActive(true);
  SceneLoad("Gameplay");
}

void LevelSelection::BackButton() {
  PressButton();
  if (Loading) Loading->SetActive(true);
  SceneLoad("MainMenu");
}

void LevelSelection::SceneLoad(std::string str) {
  StartCoroutine(LoadingScene(std::move(str)));
}

void LevelSelection::PressButton() {
  _Vantle::PlayButtonSound(*this, kComponent, ButtonSound.get());
}

// Not a coroutine itself: it returns the overlay's routine, which works on this component's own
// Loading, LoadingSlider and operation members.
Routine LevelSelection::LoadingScene(std::string scene) {
  return loadingOverlay_.Load(std::move(scene), Loading, LoadingSlider, operation);
}

void LevelSelection::Describe(TypeInfo<LevelSelection>& t) {
  t.field("levels", &LevelSelection::levels)
      .field("Fader", &LevelSelection::Fader)
      .field("ButtonSound", &LevelSelection::ButtonSound)
      .field("Loading", &LevelSelection::Loading)
      .field("LoadingSlider", &LevelSelection::LoadingSlider)
      .method<void(int)>("PlayLevel", &LevelSelection::PlayLevel)
      .method<void()>("BackButton", &LevelSelection::BackButton)
      .method<void(std::string)>("SceneLoad", &LevelSelection::SceneLoad)
      .method<void()>("PressButton", &LevelSelection::PressButton)
      .method<void()>("ShowAds", &LevelSelection::ShowAds)
      .method<void()>("ShowRewardedAds", &LevelSelection::ShowRewardedAds);
}

REGISTER_TYPE(LevelSelection);
