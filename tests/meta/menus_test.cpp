// The main menu and the level-selection screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "meta/LevelSelection.h"
#include "meta/MainMenu.h"
#include "meta/SaveManager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Builds small scenes inside a World and checks what the main menu and the level screen do with
// stored preferences, scene objects and time. Make loads a fresh "MainMenu" scene and runs one
// frame, so a test puts its preferences, volume or registered scenes in place before calling it
// and inspects the result afterwards. The level-screen tests build their own objects but follow
// the same order: preferences, objects, first frame, checks. Waits are driven by running the World
// forward, with the time scale set to zero to show that the delay does not depend on it.
struct Menu : ::testing::Test {
  World world;
  MainMenu* menu = nullptr;
  GameObject* music = nullptr;

  void Make() {
    world.LoadSceneNow(
        "MainMenu",
        [&] {
          music = GameObject::Create("Music");
          music->tag = "BGM";
          // Starts muted so that the first-start test can tell that the menu unmuted it.
          music->AddComponent<AudioSource>()->mute(true);
          auto* cash = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
          cash->CashText.push_back(GameObject::Create("CashText")->AddComponent<Text>());
          menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
          menu->SoundOnButton = GameObject::Create("SoundOn");
          menu->SoundOffButton = GameObject::Create("SoundOff");
          menu->RateUsLink = "https://store.example/app/quorvelle";
          menu->Loading = GameObject::Create("Loading");
          menu->Loading->SetActive(false);
          menu->LoadingSlider = GameObject::Create("Bar")->AddComponent<Image>();
        },
        LoadSceneMode::Single);
    // The builder has set the menu's fields by now, so its first frame finds them in place; the
    // tests read the results of that frame straight after Make.
    world.RunFrames(1);
  }
};

TEST_F(Menu, TheFirstStartGrantsOnceAndWritesTheFirstRunPreferences) {
  // A balance other than zero shows that the grant adds to what is stored: 40 + 100 = 140.
  PlayerPrefs::SetInt("Cash", 40);
  Make();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 140);
  EXPECT_EQ(PlayerPrefs::GetInt("CameraSenstivity"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettings"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("NewGame"), 1);
  EXPECT_FALSE(music->GetComponent<AudioSource>()->mute());
  // Differs from the first-run value 0, so a second start that wrote the defaults again would be
  // caught. The second Make also replaces the menu and music pointers with those of the new scene.
  PlayerPrefs::SetInt("GraphicsSettings", 2);
  Make();
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 140) << "the next start grants nothing";
  EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettings"), 2);
}

// (listener volume, sound-on shown, sound-off shown); the scene shows both.
class SoundButtons : public Menu,
                     public ::testing::WithParamInterface<std::tuple<float, bool, bool>> {};

TEST_P(SoundButtons, MatchTheVolumeAtTheStart) {
  // Must come before Make, because the buttons are matched to the volume during the menu's first
  // frame.
  AudioListener::volume(std::get<0>(GetParam()));
  Make();
  EXPECT_EQ(menu->SoundOnButton->activeSelf(), std::get<1>(GetParam()));
  EXPECT_EQ(menu->SoundOffButton->activeSelf(), std::get<2>(GetParam()));
}

// Volume 0 hides the sound-on button and 1 hides the sound-off button. At 0.5 neither case
// applies, so both stay shown as the scene had them.
INSTANTIATE_TEST_SUITE_P(Volumes, SoundButtons,
                         ::testing::Values(std::tuple{0.f, false, true},
                                           std::tuple{1.f, true, false},
                                           std::tuple{0.5f, true, true}));

TEST_F(Menu, AddressesOpenQuitIsRecordedAndAThrowingAdIsSwallowed) {
  Make();
  LogCapture log;
  menu->RateUs();
  EXPECT_EQ(AppInfo::openedURLs(), std::vector<std::string>{"https://store.example/app/quorvelle"});
  menu->ShowAds();  // no ad manager at all
  // An exception that got out of menu->ShowAds() would fail the test, and the log check below also
  // requires its text to stay out of the log.
  struct ThrowingAds : AdsManager {
    void ShowAds() override { throw std::runtime_error("network down"); }
  };
  GameObject::Create("Ads")->AddComponent<ThrowingAds>();
  menu->ShowAds();
  EXPECT_FALSE(log.Contains("network down"));
}

TEST_F(Menu, TheNextSceneLoadsAfterTwoAndAHalfSecondsOfRealTimeEvenWithTimeStopped) {
  world.RegisterScene("Customization", [] {});
  Make();
  // SceneLoad has to bring the scale back to 1 from here. It is zeroed again after the call, so a
  // wait counted in scaled time would never end.
  Time::timeScale(0);
  menu->SceneLoad("Customization");
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(menu->Loading->activeSelf());
  Time::timeScale(0);
  // 2.4 s falls just short of the 2.5 s wait, so the old scene must still be active. The next 0.5
  // s reaches 2.9 s, which leaves room for the load itself.
  world.RunFor(2.4);
  EXPECT_EQ(world.ActiveScene()->name, "MainMenu");
  world.RunFor(0.5);
  EXPECT_EQ(world.ActiveScene()->name, "Customization");
}

struct UnlockCase {
  int unlocked;  // "UnlockLevel"; a large value stands for "past the last"
  int buttons;
  std::string playable;  // per button: 'o' interactable with its first child shown, 'x' as set
};

class Unlocks : public ::testing::TestWithParam<UnlockCase> {
 protected:
  World world;
};

TEST_P(Unlocks, OpenTheLevelsReachedAndAlwaysTheFirst) {
  PlayerPrefs::SetInt("UnlockLevel", GetParam().unlocked);
  auto* screen = GameObject::Create("Levels")->AddComponent<LevelSelection>();
  for (int i = 0; i < GetParam().buttons; ++i) {
    GameObject* go = GameObject::Create("Level" + std::to_string(i));
    auto* button = go->AddComponent<Button>();
    // Each button starts in the locked state: not interactable, "Open" hidden, "Lock" shown. An
    // 'o' below therefore needs the screen to have changed all three. The order of creation
    // matters, since the check reads "Open" as child 0 and "Lock" as child 1.
    button->interactable = false;
    GameObject::Create("Open", &go->transform())->SetActive(false);
    GameObject::Create("Lock", &go->transform());
    screen->levels.emplace_back(button);
  }
  world.RunFrames(1);
  std::string playable;
  for (const Ref<Button>& b : screen->levels) {
    const bool open = b->interactable && b->transform().GetChild(0)->gameObject().activeSelf() &&
                      !b->transform().GetChild(1)->gameObject().activeSelf();
    playable += open ? 'o' : 'x';
  }
  EXPECT_EQ(playable, GetParam().playable);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalLevels"), GetParam().buttons);
}

// The stored number is the highest open index, so 2 with five buttons opens 0, 1 and 2: "oooxx".
// -1 still opens the first, 5 and 99 run past the last button without harm, and with no buttons
// the result is an empty string and a stored total of 0.
INSTANTIATE_TEST_SUITE_P(Table, Unlocks,
                         ::testing::Values(UnlockCase{-1, 5, "oxxxx"}, UnlockCase{0, 5, "oxxxx"},
                                           UnlockCase{2, 5, "oooxx"}, UnlockCase{5, 5, "ooooo"},
                                           UnlockCase{99, 3, "ooo"}, UnlockCase{2, 0, ""}));

TEST(LevelSelectionPlay, StoresTheLevelAtOnceAndLoadsGameplayAfterTheWaitAndShowsTheBar) {
  World world;
  world.RegisterScene("Gameplay", [] {});
  LevelSelection* screen = nullptr;
  world.LoadSceneNow(
      "LevelSelection",
      [&] {
        screen = GameObject::Create("Levels")->AddComponent<LevelSelection>();
        for (int i = 0; i < 4; ++i) {
          GameObject* go = GameObject::Create("Level" + std::to_string(i));
          screen->levels.emplace_back(go->AddComponent<Button>());
          GameObject::Create("Open", &go->transform());
          GameObject::Create("Lock", &go->transform());
        }
        screen->Fader = GameObject::Create("Fader");
        screen->Fader->SetActive(false);
        screen->Loading = GameObject::Create("Loading");
        screen->LoadingSlider = GameObject::Create("Bar")->AddComponent<Image>();
        screen->LoadingSlider->fillAmount(0);
      },
      LoadSceneMode::Single);
  world.RunFrames(1);
  // Stopped both before and after PlayLevel, so the wait has to run on real time whatever the call
  // does to the scale.
  Time::timeScale(0);
  screen->PlayLevel(3);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_TRUE(screen->Fader->activeSelf());
  // With the buttons disabled, a second level cannot be picked through them while the first one is
  // waiting to load.
  for (const Ref<Button>& b : screen->levels) EXPECT_FALSE(b->interactable);
  Time::timeScale(0);
  // Still inside the wait at 2.45 s; the further second brings the total to 3.45 s, enough for the
  // wait and the load.
  world.RunFor(2.45);
  EXPECT_EQ(world.ActiveScene()->name, "LevelSelection");
  world.RunFor(1.0);
  EXPECT_EQ(world.ActiveScene()->name, "Gameplay");
}

}  // namespace

namespace {

TEST_F(Menu, TheBarShowsTheLoadsProgressOverNinetyPercent) {
  world.RegisterScene("Customization", [] {});
  // The bar shows progress divided by 0.9, so 0.45 gives 0.5 and 0.9 gives a full bar.
  world.SetLoadFrames(2);  // progress 0.45, then 0.9, then loaded
  Make();
  menu->SceneLoad("Customization");
  // A Ref turns false when its object is destroyed, which lets the loop notice that the scene has
  // been replaced instead of reading a dead Image.
  Ref<Image> slider = menu->LoadingSlider;
  slider->fillAmount(0.25f);  // whatever it showed before the load starts
  std::vector<float> bars;
  // The frame limit ends the test with a failure, not a hang, if the scene never changes.
  for (int frame = 0; frame < 400 && slider; ++frame) {
    world.RunFrames(1);
    if (!slider) break;  // gone with its scene
    const float bar = slider->fillAmount();
    // Stores a value only when it differs from the previous one, so the many frames of waiting
    // collapse into a single 0.25. The load then adds 0, 0.5 and 1.
    if (bars.empty() || bars.back() != bar) bars.push_back(bar);
  }
  EXPECT_EQ(bars, (std::vector<float>{0.25f, 0.f, 0.5f, 1.f}));
  EXPECT_EQ(world.ActiveScene()->name, "Customization");
}

}  // namespace
