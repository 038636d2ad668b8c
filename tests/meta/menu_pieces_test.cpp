// The splash bar, the graphics-quality picker, the surviving music object and the menu
// decorations (fill bar, loading animation, random background).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta/BGM.h"
#include "meta/FillImage.h"
#include "meta/GraphicsSettingsManager.h"
#include "meta/LoadingTest.h"
#include "meta/RandomBG.h"
#include "meta/Splash.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/persistence/preferences.h"
#include "platform/rendering/quality_settings.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace {

struct SplashCase {
  float loadTime;
  double elapsed;  // seconds after the first frame
  double frame;
  float fill;
  const char* number;
};

class SplashBar : public ::testing::TestWithParam<SplashCase> {
 protected:
  World world;
};

TEST_P(SplashBar, FillsOverItsLoadTimeWhileTheCounterKeepsRising) {
  auto* splash = GameObject::Create("Splash")->AddComponent<Splash>();
  splash->loadTime = GetParam().loadTime;
  splash->loadingBar = GameObject::Create("Bar")->AddComponent<Image>();
  splash->LoadPercentage = GameObject::Create("Text")->AddComponent<Text>();
  int raised = 0;
  splash->onLoadingComplete.AddListener([&] { ++raised; });
  world.Tick(0);  // starts it
  world.RunFor(GetParam().elapsed, GetParam().frame);
  EXPECT_NEAR(splash->loadingBar->fillAmount(), GetParam().fill, 1e-4f);
  // The expected counter is the elapsed seconds times loadTime with the fraction dropped, not a
  // percentage: 4.875 s at loadTime 5 gives 24.375 and shows 24. It agrees with the fill only at
  // loadTime 10, where 4.2 s gives 42 and 0.42.
  EXPECT_EQ(splash->LoadPercentage->text(),
            std::string("Game Assets Loading...   ") + GetParam().number + ",    Please wait!");
  EXPECT_EQ(raised > 0, GetParam().fill >= 1.f);
}

// Steps of 0.125 s are exact in binary, so 40 of them add up to 5.0 with no rounding and the bar
// is full on that very frame. In the last row loadTime is 0: the bar is full at once, while the
// counter stays at 0 because it is multiplied by zero.
INSTANTIATE_TEST_SUITE_P(Times, SplashBar,
                         ::testing::Values(SplashCase{10, 4.2, 0.1, 0.42f, "42"},
                                           SplashCase{5, 4.875, 0.125, 0.975f, "24"},
                                           SplashCase{5, 5.0, 0.125, 1.f, "25"},
                                           SplashCase{5, 6.0, 0.125, 1.f, "30"},
                                           SplashCase{0, 0.125, 0.125, 1.f, "0"}));

TEST(SplashBarEvent, IsRaisedEveryFrameOnceFullAndLoadsTheMainMenu) {
  World world;
  world.RegisterScene("Splash", [] {});
  world.RegisterScene("MainMenu", [] {});
  world.SetBuildList({"Splash", "MainMenu"});
  Splash* splash = nullptr;
  world.LoadSceneNow(
      "Splash",
      [&] {
        splash = GameObject::Create("Splash")->AddComponent<Splash>();
        splash->loadTime = 0.5f;
      },
      LoadSceneMode::Single);
  int raised = 0;
  splash->onLoadingComplete.AddListener([&] { ++raised; });
  LogCapture quiet;  // no bar or text here
  // Nine steps of 0.05 s stop at 0.45, short of the 0.5 s load time. The next three end at about
  // 0.50, 0.55 and 0.60, and each of them raises the event again.
  world.RunFor(0.45, 0.05);
  EXPECT_EQ(raised, 0);
  world.RunFrames(3, 0.05);
  EXPECT_EQ(raised, 3);
  // The listener above only counts, so the scene change is asked for by hand; the frames that
  // follow let it take effect.
  splash->LoadMainMenu();
  world.RunFrames(3);
  EXPECT_EQ(world.ActiveScene()->name, "MainMenu");
}

struct Picker : ::testing::Test {
  World world;
  GraphicsSettingsManager* picker = nullptr;
  // Store the level in PlayerPrefs before calling this, since the picker reads it while being set
  // up here. FakeLoading starts hidden so that a test can see saving turn it on.
  void Make(int buttons) {
    picker = GameObject::Create("Quality")->AddComponent<GraphicsSettingsManager>();
    picker->FakeLoading = GameObject::Create("FakeLoading");
    picker->FakeLoading->SetActive(false);
    for (int i = 0; i < buttons; ++i) {
      picker->SettingButtons.emplace_back(
          GameObject::Create("Button" + std::to_string(i))->AddComponent<Button>());
      picker->Toggle.emplace_back(
          GameObject::Create("Mark" + std::to_string(i))->AddComponent<Image>());
    }
    world.RunFrames(1);
  }
  // Gives two characters for each button: b or - for whether it can be pressed, then * or . for
  // whether its mark is shown. Level 2 of three buttons reads b.b.-*, as the chosen button is the
  // one that cannot be pressed. Toggle needs at least as many entries as SettingButtons.
  std::string Marks() const {
    std::string s;
    for (std::size_t i = 0; i < picker->SettingButtons.size(); ++i)
      s += std::string(picker->SettingButtons[i]->interactable ? "b" : "-") +
           (picker->Toggle[i]->gameObject().activeSelf() ? "*" : ".");
    return s;
  }
};

TEST_F(Picker, TheStoredLevelIsAppliedAndMarkedOnItsButton) {
  PlayerPrefs::SetInt("GraphicsSettings", 2);
  Make(3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(Marks(), "b.b.-*");
  picker->SaveGraphicsSettings(0);
  EXPECT_EQ(PlayerPrefs::GetInt("GraphicsSettings"), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Marks(), "-*b.b.");
  EXPECT_TRUE(picker->FakeLoading->activeSelf());
}

TEST_F(Picker, AStoredLevelWithoutAButtonMarksNothingAndIsLogged) {
  LogCapture log;
  // Three buttons cover levels 0 to 2, so 7 has none to disable or mark.
  PlayerPrefs::SetInt("GraphicsSettings", 7);
  Make(3);
  EXPECT_EQ(Marks(), "b.b.b.");
  EXPECT_EQ(log.Count("\"GraphicsSettings\" 7 has no quality button"), 1u);
}

TEST(Music, SurvivesASceneLoadAndEachLoadAddsAnother) {
  World world;
  world.RegisterScene("Menu", [] {
    GameObject* music = GameObject::Create("Music");
    music->tag = "BGM";
    music->AddComponent<BGM>();
  });
  world.RegisterScene("Other", [] {});
  world.LoadSceneNow(
      "Menu",
      [] {
        GameObject* music = GameObject::Create("Music");
        music->tag = "BGM";
        music->AddComponent<BGM>();
      },
      LoadSceneMode::Single);
  world.RunFrames(1);
  SceneManager::LoadScene("Other");
  world.RunFrames(3);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("BGM").size(), 1u);
  SceneManager::LoadScene("Menu");
  world.RunFrames(3);
  // The first music object has outlived two scene changes by now, and loading Menu again builds a
  // second beside it, as nothing removes duplicates.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("BGM").size(), 2u);
}

struct Decor : ::testing::Test {
  World world;
  ScriptedRandom scripted;
  void SetUp() override { Random::SetSource(&scripted); }
  // The source points at a member of this fixture, so it must be taken back before the fixture is
  // destroyed.
  void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(Decor, TheLoadingAnimationRestartsEachElementOnceInRandomOrder) {
  auto* loading = GameObject::Create("Loading")->AddComponent<LoadingTest>();
  std::vector<Tween*> tweens;
  for (int i = 0; i < 3; ++i) {
    auto* tween = GameObject::Create("Dot" + std::to_string(i))->AddComponent<Tween>();
    tween->id = "Loading";
    // Long enough for a started tween still to be playing when the loop below looks at it.
    tween->duration = 10;
    tweens.push_back(tween);
    loading->AnimationSprites.emplace_back(tween);
  }
  // Positions drawn from the shrinking list [0, 1, 2]: 1 -> element 1; list [0, 2]: 0 -> 0;
  // list [2]: 0 -> 2.
  for (int p : {1, 0, 0}) scripted.PushInt(p);
  std::vector<int> order;
  world.RunFrames(1);
  for (int frame = 0; frame < 40; ++frame) {
    // Each element is listed at its first sighting only. Two first seen in the same pass would be
    // listed by index, so finding 1 ahead of 0 shows that element 1 began in an earlier frame.
    for (int i = 0; i < 3; ++i)
      if (tweens[static_cast<std::size_t>(i)]->isPlaying() &&
          std::find(order.begin(), order.end(), i) == order.end())
        order.push_back(i);
    world.RunFrames(1);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
}

TEST_F(Decor, ALoadingAnimationWithoutElementsEndsAtOnce) {
  GameObject::Create("Loading")->AddComponent<LoadingTest>();
  world.RunFrames(3);
  EXPECT_EQ(scripted.PendingInts(), 0u);
}

TEST_F(Decor, ARandomBackgroundPicksFromItsListEachTimeItIsShown) {
  GameObject* bg = GameObject::Create("Background");
  auto* image = bg->AddComponent<Image>();
  auto* random = bg->AddComponent<RandomBG>();
  std::vector<std::unique_ptr<Sprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(std::make_unique<Sprite>());
    random->LoadingBgs.emplace_back(sprites.back().get());
  }
  // The pick is made when the object is switched on, so the draw is queued before that; a drawn 2
  // selects the third sprite.
  scripted.PushInt(2);
  bg->SetActive(false);
  bg->SetActive(true);
  EXPECT_EQ(image->sprite.get(), sprites[2].get());
  random->LoadingBgs.clear();
  bg->SetActive(false);
  bg->SetActive(true);
  EXPECT_EQ(image->sprite.get(), sprites[2].get()) << "an empty list changes nothing";
}

TEST_F(Decor, AFillBarGrowsAtItsRateAndSpeedZeroHoldsIt) {
  // Speed is not set on this bar, so the test also relies on zero being its default.
  auto* still = GameObject::Create("Still")->AddComponent<FillImage>();
  still->image = GameObject::Create("StillImage")->AddComponent<Image>();
  still->FillAmount = 0.5f;
  auto* moving = GameObject::Create("Moving")->AddComponent<FillImage>();
  moving->image = GameObject::Create("MovingImage")->AddComponent<Image>();
  moving->FillAmount = 0.5f;
  moving->Speed = 1;
  still->image->fillAmount(0.2f);
  moving->image->fillAmount(0);
  world.RunFor(1.0, 0.01);
  // A bar that is held keeps its float unchanged, so an exact comparison works. The moving one is
  // built up over about 100 steps of 0.01 s and needs a tolerance.
  EXPECT_EQ(still->image->fillAmount(), 0.2f);
  EXPECT_NEAR(moving->image->fillAmount(), 0.5f, 0.02f);
}

}  // namespace
